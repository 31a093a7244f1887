#include <pathpicker/controls/image_button/EdgePixels.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pathpicker;

namespace pathpicker::imgbtn
{
std::ostream& operator<<(std::ostream& os, const ColourRect& r)
{
    return os << r.rect << " in " << r.colour;
}
} // namespace pathpicker::imgbtn

namespace
{
using namespace pathpicker::imgbtn;

// Paints the colour rectangles in order onto a grid of letters ('.' where
// nothing is drawn); each colour value is a letter.
std::vector<std::string> Paint(const std::vector<ColourRect>& rects, int w, int h, int ox = 0,
                               int oy = 0)
{
    std::vector<std::string> grid(h, std::string(w, '.'));
    for (const ColourRect& cr : rects)
        for (int y = cr.rect.top; y < cr.rect.bottom; ++y)
            for (int x = cr.rect.left; x < cr.rect.right; ++x)
            {
                const int gx = x - ox, gy = y - oy;
                if (gx < 0 || gy < 0 || gx >= w || gy >= h)
                    ADD_FAILURE() << "pixel outside the grid at " << x << "," << y;
                else
                    grid[gy][gx] = static_cast<char>(cr.colour);
            }
    return grid;
}

const RaisedEdgeColours kLetters{'H', 'l', 'D', 's'};

TEST(RaisedEdge, TwoRingsWithDarkCornersOnTheBottomRightColours)
{
    const std::vector<std::string> sixBySix = {
        "HHHHHD", "HlllsD", "Hl..sD", "Hl..sD", "HssssD", "DDDDDD",
    };
    EXPECT_EQ(Paint(RaisedEdge({0, 0, 6, 6}, kLetters), 6, 6), sixBySix);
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
    EXPECT_EQ(Paint(RaisedEdge({1, 1, 5, 5}, kLetters), 4, 4, 1, 1), want);
}

TEST(Draw3dRect, BottomRightOwnsTheOppositeCorners)
{
    const struct
    {
        const char* label;
        Rect r;
        std::vector<std::string> want;
    } cases[] = {
        {"4 x 3", {0, 0, 4, 3}, {"TTTB", "T..B", "BBBB"}},
        {"1 x 1", {0, 0, 1, 1}, {"B"}},
        {"2 x 2", {0, 0, 2, 2}, {"TB", "BB"}},
        {"1 x 3 column", {0, 0, 1, 3}, {"B", "B", "B"}},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   const int w = c.r.Width(), h = c.r.Height();
                   EXPECT_EQ(Paint(Draw3dRectPixels(c.r, 'T', 'B'), w, h), c.want);
               });
}

TEST(Draw3dRect, EmptyRectanglePaintsNothing)
{
    EXPECT_TRUE(Draw3dRectPixels({5, 5, 5, 9}, 1, 2).empty());
}

TEST(EdgePieces, PiecesWithoutPixelsAreLeftOut)
{
    // A 1 x 1 rectangle's top row and left column stop short of its only pixel.
    EXPECT_EQ(Draw3dRectPixels({0, 0, 1, 1}, 'T', 'B'),
              (std::vector<ColourRect>{{{0, 0, 1, 1}, 'B'}, {{0, 0, 1, 1}, 'B'}}));
    EXPECT_TRUE(PolylinePixels({{1, 1}, {1, 1}, {1, 1}}).empty());
}

TEST(PolylinePixels, EndPointExcludedInEveryDirection)
{
    const struct
    {
        const char* label;
        std::vector<Point> line;
        std::vector<std::string> want;
    } cases[] = {
        {"rightwards", {{0, 0}, {3, 0}}, {"xxx.", "....", "....", "...."}},
        {"leftwards", {{3, 0}, {0, 0}}, {".xxx", "....", "....", "...."}},
        {"downwards", {{0, 0}, {0, 3}}, {"x...", "x...", "x...", "...."}},
        {"upwards", {{0, 3}, {0, 0}}, {"....", "x...", "x...", "x..."}},
        {"zero length", {{1, 1}, {1, 1}}, {"....", "....", "....", "...."}},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   std::vector<ColourRect> rects;
                   for (const Rect& r : PolylinePixels(c.line))
                       rects.push_back({r, 'x'});
                   EXPECT_EQ(Paint(rects, 4, 4), c.want);
               });
}
} // namespace
