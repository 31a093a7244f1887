/*
 * Checks the rectangles that make up button edges, outlines and polylines by painting them onto a
 * grid of letters and comparing it with a picture. Paint applies the bands in order, so a later
 * band wins where two overlap, and it reports a pixel that falls outside the grid. The pictures
 * thus fix the corners and the bounds as well as the colours. Cases with no pixels are checked on
 * the band lists themselves.
 */
#include <pathpicker/controls/image_button/EdgePixels.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pathpicker;

namespace pathpicker::imgbtn
{
// Found by argument-dependent lookup when GoogleTest prints bands that differ, so it has to be in
// the namespace of EdgeBand.
std::ostream& operator<<(std::ostream& os, const EdgeBand& b)
{
    return os << b.rect << " in ink " << static_cast<int>(b.ink);
}
} // namespace pathpicker::imgbtn

namespace
{
using namespace pathpicker::imgbtn;

char Letter(EdgeInk ink)
{
    switch (ink)
    {
    case EdgeInk::Frame:
        return 'F';
    case EdgeInk::Highlight:
        return 'H';
    case EdgeInk::Light:
        return 'l';
    case EdgeInk::DarkShadow:
        return 'D';
    case EdgeInk::Shadow:
        return 's';
    }
    // Reached by a value outside the enumerators above. The '?' then shows up in the painted grid
    // as a mismatch.
    return '?';
}

// Paints the bands in order onto a grid of letters ('.' where nothing is drawn), a letter for
// each ink.
std::vector<std::string> Paint(const std::vector<EdgeBand>& bands, int w, int h, int ox = 0,
                               int oy = 0)
{
    // Rows come first, so a pixel is grid[y][x]. The origin ox, oy is taken off each coordinate,
    // which lets a rectangle that does not start at 0, 0 fill a grid of its own size.
    std::vector<std::string> grid(h, std::string(w, '.'));
    for (const EdgeBand& b : bands)
        for (int y = b.rect.top; y < b.rect.bottom; ++y)
            for (int x = b.rect.left; x < b.rect.right; ++x)
            {
                const int gx = x - ox, gy = y - oy;
                // A stray pixel fails the test instead of being dropped, and the check also keeps
                // the index below within the strings.
                if (gx < 0 || gy < 0 || gx >= w || gy >= h)
                    ADD_FAILURE() << "pixel outside the grid at " << x << "," << y;
                else
                    grid[gy][gx] = Letter(b.ink);
            }
    return grid;
}

// A grid's rows padded to the 6 x 5 the outline cases paint on.
std::vector<std::string> Pad(std::vector<std::string> rows)
{
    // Short rows get dots on the right, then missing rows are added below. A larger picture would
    // be cut to 6 x 5, so the cases must stay within that size.
    for (std::string& row : rows)
        row.resize(6, '.');
    rows.resize(5, std::string(6, '.'));
    return rows;
}

// The highlight goes to the top and left, the shadow to the bottom and right.
std::vector<EdgeBand> Edge3dTB(const Rect& r, int width = 1)
{
    return Edge3d(r, EdgeInk::Highlight, EdgeInk::Shadow, width);
}

// The outer ring is H above and D below, the inner one l and s. In both, the bottom right colour
// takes the top right and bottom left corners, so row 0 ends in D and row 5 is D throughout.
TEST(RaisedEdge, TwoRingsWithDarkCornersOnTheBottomRightColours)
{
    const std::vector<std::string> sixBySix = {
        "HHHHHD", "HlllsD", "Hl..sD", "Hl..sD", "HssssD", "DDDDDD",
    };
    EXPECT_EQ(Paint(RaisedEdge({0, 0, 6, 6}), 6, 6), sixBySix);
}

TEST(RaisedEdge, AnItemTooSmallForTheRingsKeepsThemInside)
{
    EXPECT_TRUE(RaisedEdge({0, 0, 0, 0}).empty()) << "an empty item: nothing";
    // The rectangle is one pixel wide, so the top and left pieces have no room and neither has a
    // second ring. What remains is the dark column.
    EXPECT_EQ(Paint(RaisedEdge({0, 0, 1, 2}, 2), 1, 2), (std::vector<std::string>{"D", "D"}));
}

TEST(RaisedEdge, EachRingAsWideAsTheLineAtHigherDpi)
{
    // A two pixel ring is two one-pixel rings, one inside the other, and so the corner is split in
    // steps: row 0 has one D at its end and row 1 has two. The inner colours start at 2, 2 on the
    // 6 x 6 that is left.
    const std::vector<std::string> twoPixels = {
        "HHHHHHHHHD", "HHHHHHHHDD", "HHlllllsDD", "HHllllssDD", "HHll..ssDD",
        "HHll..ssDD", "HHlsssssDD", "HHssssssDD", "HDDDDDDDDD", "DDDDDDDDDD",
    };
    EXPECT_EQ(Paint(RaisedEdge({0, 0, 10, 10}, 2), 10, 10), twoPixels);
}

TEST(RaisedEdge, OffsetRectangleStaysInside)
{
    // The frame shrinks the item by one: the edge must start at 1, 1.
    const std::vector<std::string> want = {
        "HHHD",
        "HlsD",
        "HssD",
        "DDDD",
    };
    // Painted with its origin at 1, 1 on a 4 x 4 grid, so a band that began at 0 or went past 5
    // would be reported as outside.
    EXPECT_EQ(Paint(RaisedEdge({1, 1, 5, 5}), 4, 4, 1, 1), want);
}

// The bottom and right pieces own the top right and bottom left corners. A rectangle one pixel
// wide or high therefore shows the shadow alone.
TEST(Draw3dRect, BottomRightOwnsTheOppositeCorners)
{
    const struct
    {
        const char* label;
        Rect r;
        std::vector<std::string> want;
        int width;
    } cases[] = {
        {"4 x 3", {0, 0, 4, 3}, {"HHHs", "H..s", "ssss"}, 1},
        {"1 x 1", {0, 0, 1, 1}, {"s"}, 1},
        {"2 x 2", {0, 0, 2, 2}, {"Hs", "ss"}, 1},
        {"1 x 3 column", {0, 0, 1, 3}, {"s", "s", "s"}, 1},
        {"two wide: nested rings, corners split",
         {0, 0, 6, 5},
         {"HHHHHs", "HHHHss", "HH..ss", "Hsssss", "ssssss"},
         2},
        {"two wide on a 3 x 3: one ring fits", {0, 0, 3, 3}, {"HHs", "H.s", "sss"}, 2},
    };
    // A width of 2 is cut down when the rectangle cannot hold it. On 3 x 3 a second ring would be
    // the single pixel in the middle, and the expected picture leaves that blank.
    ForEachRow(cases,
               [&](const auto& c)
               {
                   const int w = c.r.Width(), h = c.r.Height();
                   EXPECT_EQ(Paint(Edge3dTB(c.r, c.width), w, h), c.want);
               });
}

TEST(Draw3dRect, EmptyRectanglePaintsNothing)
{
    // Equal left and right make this one empty. The next has its right side, 2, before its left,
    // 5, and must give no bands either.
    EXPECT_TRUE(Edge3dTB({5, 5, 5, 9}).empty());
    EXPECT_TRUE(Outline({5, 5, 2, 9}, EdgeInk::Frame).empty());
}

TEST(Outline, AFrameAsWideAsTheLineInsideTheRectangle)
{
    const struct
    {
        const char* label;
        Rect r;
        int width;
        std::vector<std::string> want;
    } cases[] = {
        {"one pixel", {0, 0, 4, 3}, 1, {"FFFF", "F..F", "FFFF"}},
        {"two pixels", {0, 0, 6, 5}, 2, {"FFFFFF", "FFFFFF", "FF..FF", "FFFFFF", "FFFFFF"}},
        {"wider than half the rectangle: filled, not past it", {0, 0, 3, 2}, 4, {"FFF", "FFF"}},
    };
    // All cases share one 6 x 5 grid, larger than some of the rectangles, so a frame that ran past
    // its rectangle would show in the dots that Pad adds.
    ForEachRow(cases, [&](const auto& c)
               { EXPECT_EQ(Paint(Outline(c.r, EdgeInk::Frame, c.width), 6, 5), Pad(c.want)); });
}

// Looks at the band lists and not at the painted grid, where a piece without pixels would go
// unseen. For the 1 x 1 rectangle the bottom and right pieces both cover its one pixel, hence two
// equal bands.
TEST(EdgePieces, PiecesWithoutPixelsAreLeftOut)
{
    // A 1 x 1 rectangle's top row and left column stop short of its only pixel.
    EXPECT_EQ(Edge3dTB({0, 0, 1, 1}), (std::vector<EdgeBand>{{{0, 0, 1, 1}, EdgeInk::Shadow},
                                                             {{0, 0, 1, 1}, EdgeInk::Shadow}}));
    EXPECT_TRUE(PolylinePixels({{1, 1}, {1, 1}, {1, 1}}).empty());
}

// The last point is left out, as GDI leaves it out of a line. From 3 to 0 the pixels are 3, 2 and
// 1, so the gap changes sides with the direction.
TEST(PolylinePixels, EndPointExcludedInEveryDirection)
{
    const struct
    {
        const char* label;
        std::vector<Point> line;
        std::vector<std::string> want;
    } cases[] = {
        {"rightwards", {{0, 0}, {3, 0}}, {"FFF.", "....", "....", "...."}},
        {"leftwards", {{3, 0}, {0, 0}}, {".FFF", "....", "....", "...."}},
        {"downwards", {{0, 0}, {0, 3}}, {"F...", "F...", "F...", "...."}},
        {"upwards", {{0, 3}, {0, 0}}, {"....", "F...", "F...", "F..."}},
        {"zero length", {{1, 1}, {1, 1}}, {"....", "....", "....", "...."}},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   std::vector<EdgeBand> bands;
                   // The pixels come as bare rectangles without an ink, so they are given the
                   // frame ink for Paint to have a letter.
                   for (const Rect& r : PolylinePixels(c.line))
                       bands.push_back({r, EdgeInk::Frame});
                   EXPECT_EQ(Paint(bands, 4, 4), c.want);
               });
}
} // namespace
