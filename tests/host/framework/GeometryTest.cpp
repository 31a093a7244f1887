/*
 * Tests which points a rectangle holds and when it counts as empty, with left and top inside and
 * right and bottom outside.
 */
#include <pathpicker/framework/Geometry.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

using namespace pathpicker;

TEST(Rect, RightAndBottomEdgesAreOutside)
{
    const Rect client{0, 0, 40, 13};
    const Row<Point, bool> cases[] = {
        {"top left corner", {0, 0}, true}, {"last pixel", {39, 12}, true},
        {"right edge", {40, 5}, false},    {"bottom edge", {5, 13}, false},
        {"left of it", {-1, 5}, false},    {"above it", {5, -1}, false},
    };
    ExpectRows(cases, [&](Point p) { return client.Contains(p); });
    // x = 10 is on the left edge but not below right, which is also 10.
    EXPECT_FALSE((Rect{10, 10, 10, 20}.Contains({10, 15}))) << "an empty rectangle holds nothing";
}

TEST(Rect, EmptyWithoutWidthOrHeightOrInverted)
{
    // Inverted rectangles count as empty too, so a test for equal edges would not be enough.
    const Row<Rect, bool> cases[] = {
        {"one pixel", {5, 5, 6, 6}, false},    {"no width", {5, 5, 5, 6}, true},
        {"no height", {5, 5, 6, 5}, true},     {"inverted across", {6, 5, 5, 6}, true},
        {"inverted down", {5, 6, 6, 5}, true},
    };
    ExpectRows(cases, [](const Rect& r) { return r.IsEmpty(); });
}
