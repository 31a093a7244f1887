/*
 * Proves only that a GoogleTest binary builds, links and runs.
 */
#include <gtest/gtest.h>
#include <vector>
TEST(Smoke, Runs) { std::vector<int> v(3); EXPECT_EQ(v.size(), 3u); }
