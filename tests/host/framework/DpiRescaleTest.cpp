/*
 * Tests the arithmetic that moves lengths, rectangles and fonts from one DPI to another. Results
 * are rounded to whole pixels or points, and a missing DPI counts as 96.
 */
#include <pathpicker/framework/DpiRescale.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

using namespace pathpicker;

TEST(RescaleForDpi, ScalesByNewOverOldToTheNearestPixel)
{
    // The triple is length, old DPI, new DPI. 133 * 96 / 192 is 66.5 and gives 67; -7 * 144 / 96
    // is -10.5 and gives -11. Doubling INT_MAX needs a type wider than int before the clamp.
    const Row<std::tuple<int, int, int>, int> cases[] = {
        {"96 to 192 doubles", {133, 96, 192}, 266},
        {"192 to 96 halves, a half rounds away from zero", {133, 192, 96}, 67},
        {"96 to 120: 1.25 times", {57, 96, 120}, 71},
        {"144 to 120", {83, 144, 120}, 69},
        {"the same DPI keeps it", {399, 144, 144}, 399},
        {"negative positions scale as positive ones", {-7, 96, 144}, -11},
        {"zero stays zero", {0, 96, 192}, 0},
        {"no DPI to come from counts as 96", {50, 0, 192}, 100},
        {"no DPI to go to counts as 96", {50, 192, -1}, 25},
        {"too large for int is clamped", {INT_MAX, 96, 192}, INT_MAX},
        {"too small for int is clamped", {INT_MIN, 96, 192}, INT_MIN},
    };
    ExpectRows(cases, [](std::tuple<int, int, int> c)
               { return RescaleForDpi(std::get<0>(c), std::get<1>(c), std::get<2>(c)); });
}

TEST(RescaleRectForDpi, EachEdgeOnItsOwnSoNeighboursStayEdgeToEdge)
{
    // Two buttons side by side: a width rescaled from the left edge would open a gap.
    const Rect left = RescaleRectForDpi({0, 0, 133, 57}, 96, 120);
    // The shared edge 133 becomes 166.25 and so 166 in both calls. The far edge 266 becomes 332.5
    // and so 333, which leaves the second button 167 wide and the first 166.
    const Rect right = RescaleRectForDpi({133, 0, 266, 57}, 96, 120);
    EXPECT_EQ(left.right, right.left);
    EXPECT_EQ(left, (Rect{0, 0, 166, 71}));
    EXPECT_EQ(right, (Rect{166, 0, 333, 71}));
}

TEST(FontForDpi, PointsComeBackFromTheHeightAndGoToAnotherDpi)
{
    // Points are height * 72 / DPI without the sign: 21 * 72 / 192 is 7.875, so 8.
    const Row<std::pair<long, int>, int> points[] = {
        {"8 points at 96 DPI are 11 pixels", {-11, 96}, 8},
        {"8 points at 192 DPI are 21 pixels", {-21, 192}, 8},
        {"8 points at 120 DPI are 13 pixels", {-13, 120}, 8},
        {"a cell height is taken as it stands", {11, 96}, 8},
        {"no height: the mapper's default", {0, 96}, 0},
        {"no DPI counts as 96", {-16, 0}, 12},
    };
    ExpectRows(points,
               [](std::pair<long, int> c) { return FontPointsFromHeight(c.first, c.second); });
    // The way back is points * DPI / 72, negated because a negative font height means the
    // character height, not the cell height: 8 * 120 / 72 is 13.33, so -13.
    const Row<std::pair<int, int>, long> heights[] = {
        {"8 points at 96 DPI", {8, 96}, -11},
        {"8 points at 120 DPI", {8, 120}, -13},
        {"8 points at 144 DPI", {8, 144}, -16},
        {"8 points at 192 DPI", {8, 192}, -21},
        {"9 points at 100 DPI: 12.5, a half rounds up", {9, 100}, -13},
        {"no DPI counts as 96", {12, 0}, -16},
    };
    ExpectRows(heights,
               [](std::pair<int, int> c) { return FontHeightForPoints(c.first, c.second); });
}
