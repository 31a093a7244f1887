/*
 * Checks how a label's window is resized so that its client area fits the text while the aligned
 * edge stays in place. FitRectToText gets the window, its client area, the text's extent and the
 * style bits, and returns the new window rectangle. A table fixes exact results for each
 * alignment, and a sweep over text widths then checks that the client area matches the text to
 * within a pixel.
 */
#include <pathpicker/controls/link_label/LinkFitRules.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

using namespace pathpicker;

namespace
{
using link_label::FitRectToText;
using link_label::kStyleCenter;
using link_label::kStyleCenterImage;
using link_label::kStyleRight;

// The client area is given in the same coordinates as the window, and what the window has beyond
// it is the border that the fit must keep.
struct FitCase
{
    const char* label;
    Rect window;
    Rect client;
    Size text;
    std::uint32_t style;
    Rect expected;
};

// A 100 x 25 window at (10, 20); bordered ones have a client area 2 pixels smaller each way.
constexpr Rect kWindow{10, 20, 110, 45};
// Two pixels smaller in all, one on each side: 98 x 23 against 100 x 25.
constexpr Rect kBordered{11, 21, 109, 44};

// Left aligned with the border, the right side is 10 + 40 + 2 = 52. Centring takes half the
// difference off both sides, truncated: for a text of 41, (100 - 41) / 2 = 29 gives 39 to 81,
// which is 42 wide. For 131 the half is -15, giving -5 to 125, which is 130 and one pixel short.
const FitCase kFitCases[] = {
    {"left keeps left and top edges", kWindow, kWindow, {40, 13}, 0, {10, 20, 50, 33}},
    {"left adds the border to the text", kWindow, kBordered, {40, 13}, 0, {10, 20, 52, 35}},
    {"right keeps the right edge", kWindow, kWindow, {40, 13}, kStyleRight, {70, 20, 110, 33}},
    {"centre, even difference", kWindow, kWindow, {40, 13}, kStyleCenter, {40, 20, 80, 33}},
    {"centre, odd difference keeps one pixel more",
     kWindow,
     kWindow,
     {41, 13},
     kStyleCenter,
     {39, 20, 81, 33}},
    {"centre image, even difference",
     kWindow,
     kWindow,
     {40, 13},
     kStyleCenterImage,
     {10, 26, 50, 39}},
    {"centre image, odd difference keeps one pixel more",
     kWindow,
     kWindow,
     {40, 14},
     kStyleCenterImage,
     {10, 25, 50, 40}},
    {"centre and centre image with border",
     kWindow,
     kBordered,
     {40, 13},
     kStyleCenter | kStyleCenterImage,
     {39, 25, 81, 40}},
    {"left grows to the right", kWindow, kWindow, {150, 30}, 0, {10, 20, 160, 50}},
    {"right grows to the left", kWindow, kWindow, {150, 30}, kStyleRight, {-40, 20, 110, 50}},
    {"centre grows both ways, odd difference one pixel less",
     kWindow,
     kWindow,
     {131, 13},
     kStyleCenter,
     {-5, 20, 125, 33}},
    {"centre image grows both ways",
     kWindow,
     kWindow,
     {40, 36},
     kStyleCenterImage,
     {10, 15, 50, 50}},
    {"centre bit wins over right bit",
     kWindow,
     kWindow,
     {40, 13},
     kStyleCenter | kStyleRight,
     {40, 20, 80, 33}},
    {"other style bits align left", kWindow, kWindow, {40, 13}, 0x0100 | 0x000C, {10, 20, 50, 33}},
    {"empty text leaves only the border", kWindow, kBordered, {0, 0}, 0, {10, 20, 12, 22}},
};

TEST(FitRectToText, ClientAreaBecomesTheTextExtentKeepingTheAlignedEdge)
{
    ForEachRow(kFitCases, [&](const auto& c)
               { EXPECT_EQ(FitRectToText(c.window, c.client, c.text, c.style), c.expected); });
}

// The widths run from 0 to 133 in steps of 7, so they lie on both sides of the 98 pixel client
// area and give odd and even differences, both shrinking and growing.
TEST(FitRectToText, FittedClientAreaHoldsTheTextForEveryAlignment)
{
    const std::uint32_t styles[] = {0, kStyleRight, kStyleCenter, kStyleCenterImage};
    for (std::uint32_t style : styles)
        for (int cx = 0; cx < 140; cx += 7)
        {
            SCOPED_TRACE(testing::Message() << "style " << style << " cx " << cx);
            const Rect r = FitRectToText(kWindow, kBordered, {cx, 13}, style);
            // Takes off the two pixels of border that kWindow has around kBordered, which the fit
            // must not change.
            const int clientW = r.Width() - 2;
            const int clientH = r.Height() - 2;
            // Centring truncates, so it may keep one pixel of the difference.
            const int slackW = (style & kStyleCenter) ? 1 : 0;
            const int slackH = (style & kStyleCenterImage) ? 1 : 0;
            // The slack works both ways. At cx 7 the difference of 91 loses 45 on each side and
            // leaves 8, one more than the text. At 105 it is -7, adds 3 on each side and gives
            // 104, one less.
            EXPECT_GE(clientW, cx - slackW);
            EXPECT_LE(clientW, cx + slackW);
            EXPECT_GE(clientH, 13 - slackH);
            EXPECT_LE(clientH, 13 + slackH);
        }
}
} // namespace
