#include <pathpicker/controls/link_label/LinkPaintPlan.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

using namespace pathpicker;

namespace
{
using link_label::FitLinkWindow;
using link_label::kStyleCenter;
using link_label::kStyleCenterImage;
using link_label::kStyleRight;
using link_label::LinkState;
using link_label::LinkTextMetrics;
using link_label::PlanLinkPaint;

struct DpiCase
{
    const char* label;
    int dpi;
    // The demo's "Velbrook homepage" as Wine measures it in the dialog's font at that DPI.
    LinkTextMetrics text;
    int room;
    // Of the mark and of the underline.
    int thickness;
    int gap;
    int tooltipWidth;
};

const DpiCase kDpis[] = {
    {"96 DPI", 96, {{114, 13}, 10}, 2, 1, 1, 400},
    {"120 DPI", 120, {{131, 15}, 12}, 3, 1, 2, 500},
    {"144 DPI", 144, {{162, 19}, 15}, 3, 2, 1, 600},
    {"192 DPI", 192, {{211, 24}, 19}, 4, 2, 2, 800},
};

Size Fitted(const LinkTextMetrics& text, int room)
{
    return {text.extent.cx + 2 * room, text.extent.cy + 2 * room};
}

bool Encloses(const Rect& outer, const Rect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

TEST(LinkPaintPlan, LengthsScaleWithTheDpi)
{
    ForEachRow(kDpis,
               [](const DpiCase& c)
               {
                   EXPECT_EQ(link_label::LinkRoom(c.dpi), c.room);
                   EXPECT_EQ(link_label::UnderlineThickness(c.dpi), c.thickness);
                   EXPECT_EQ(link_label::FocusThickness(c.dpi), c.thickness);
                   EXPECT_EQ(link_label::FocusGap(c.dpi), c.gap);
                   EXPECT_EQ(link_label::TooltipMaxWidth(c.dpi), c.tooltipWidth);
               });
}

// In a fitted window, focused and underlined: the mark on the client's edge, a gap of at least
// its thickness to the text, the underline under the baseline inside the text's extent.
TEST(LinkPaintPlan, FocusMarkEnclosesTheTextWithAGapAndTheUnderlineScales)
{
    ForEachRow(kDpis,
               [](const DpiCase& c)
               {
                   const Size client = Fitted(c.text, c.room);
                   const LinkState state{false, false, true, true};
                   const auto plan = PlanLinkPaint(client, c.text, 0, state, c.dpi);
                   const Rect all{0, 0, client.cx, client.cy};
                   EXPECT_EQ(plan.background, all);
                   EXPECT_EQ(plan.textBox, (Rect{c.room, c.room, c.room + c.text.extent.cx,
                                                 c.room + c.text.extent.cy}));
                   ASSERT_TRUE(plan.focusMark.has_value());
                   EXPECT_EQ(*plan.focusMark, all);
                   EXPECT_EQ(plan.focusThickness, c.thickness);
                   // No ring of the mark touches the text: a gap of a scaled pixel at least.
                   const int inner = plan.focusThickness + c.gap;
                   EXPECT_LE(plan.focusMark->left + inner, plan.textBox.left);
                   EXPECT_LE(plan.focusMark->top + inner, plan.textBox.top);
                   EXPECT_GE(plan.focusMark->right - inner, plan.textBox.right);
                   EXPECT_GE(plan.focusMark->bottom - inner, plan.textBox.bottom);

                   ASSERT_TRUE(plan.underline.has_value());
                   EXPECT_EQ(plan.underline->Height(), c.thickness);
                   EXPECT_EQ(plan.underline->top, plan.textBox.top + c.text.ascent);
                   EXPECT_EQ(plan.underline->left, plan.textBox.left);
                   EXPECT_EQ(plan.underline->right, plan.textBox.right);
                   EXPECT_TRUE(Encloses(plan.textBox, *plan.underline));
               });
}

TEST(LinkPaintPlan, At96DpiTheTextLiesTwoPixelsInsideAndTheUnderlineIsOneRowBelowTheBaseline)
{
    const LinkTextMetrics text{{114, 13}, 10};
    const auto plan = PlanLinkPaint({118, 17}, text, 0, {true, false, true, true}, 96);
    EXPECT_EQ(plan.textArea, (Rect{2, 2, 116, 15}));
    EXPECT_EQ(plan.textBox, (Rect{2, 2, 116, 15}));
    EXPECT_EQ(plan.underline, (Rect{2, 12, 116, 13}));
    EXPECT_EQ(plan.focusMark, (Rect{0, 0, 118, 17}));
    EXPECT_EQ(plan.textRole, ColourRole::LinkHover);
    EXPECT_EQ(plan.backgroundRole, ColourRole::Face);
}

TEST(LinkPaintPlan, NoUnderlineOrMarkUnlessTheStateAsksForThem)
{
    const LinkTextMetrics text{{40, 13}, 10};
    const auto plan = PlanLinkPaint({44, 17}, text, 0, {}, 96);
    EXPECT_FALSE(plan.underline.has_value());
    EXPECT_FALSE(plan.focusMark.has_value());
}

TEST(LinkPaintPlan, HoverWinsOverVisited)
{
    const Row<std::pair<bool, bool>, ColourRole> rows[] = {
        {"idle", {false, false}, ColourRole::Link},
        {"visited", {false, true}, ColourRole::LinkVisited},
        {"hovered", {true, false}, ColourRole::LinkHover},
        {"hovered and visited", {true, true}, ColourRole::LinkHover},
    };
    ExpectRows(rows,
               [](std::pair<bool, bool> in) { return link_label::TextRole(in.first, in.second); });
}

// A window left larger (or smaller) than its text: the text goes where the static control
// puts it, and the mark and underline follow the text, never leaving the client area.
TEST(LinkPaintPlan, TextFollowsTheAlignmentInAnUnfittedWindow)
{
    const LinkTextMetrics text{{40, 13}, 10};
    const LinkState state{false, false, true, true};
    struct Case
    {
        const char* label;
        Size client;
        std::uint32_t style;
        Rect textBox;
        Rect focusMark;
        Rect underline;
    } cases[] = {
        {"left", {100, 30}, 0, {2, 2, 42, 15}, {0, 0, 44, 17}, {2, 12, 42, 13}},
        {"right", {100, 30}, kStyleRight, {58, 2, 98, 15}, {56, 0, 100, 17}, {58, 12, 98, 13}},
        {"centre, odd difference truncated",
         {101, 30},
         kStyleCenter,
         {30, 2, 70, 15},
         {28, 0, 72, 17},
         {30, 12, 70, 13}},
        {"centre image",
         {100, 30},
         kStyleCenterImage,
         {2, 8, 42, 21},
         {0, 6, 44, 23},
         {2, 18, 42, 19}},
        {"narrower than the text: cut at the text area",
         {30, 17},
         0,
         {2, 2, 42, 15},
         {0, 0, 30, 17},
         {2, 12, 28, 13}},
    };
    ForEachRow(cases,
               [&](const Case& c)
               {
                   const auto plan = PlanLinkPaint(c.client, text, c.style, state, 96);
                   EXPECT_EQ(plan.textBox, c.textBox);
                   EXPECT_EQ(plan.focusMark, c.focusMark);
                   EXPECT_EQ(plan.underline, c.underline);
               });
}

// A text lower than the DPI's line: the line is cut to the text, never drawn above it.
TEST(LinkPaintPlan, AnUnderlineThickerThanTheTextStaysInsideIt)
{
    const auto plan =
        PlanLinkPaint({100, 30}, {{40, 1}, 0}, kStyleCenterImage, {false, false, false, true}, 192);
    EXPECT_EQ(plan.textBox, (Rect{4, 14, 44, 15}));
    EXPECT_EQ(plan.underline, (Rect{4, 14, 44, 15}));
}

TEST(LinkPaintPlan, AnEmptyClientAreaHasNothingToMarkOrUnderline)
{
    const auto plan = PlanLinkPaint({0, 0}, {{40, 13}, 10}, 0, {true, true, true, true}, 192);
    EXPECT_FALSE(plan.focusMark.has_value());
    EXPECT_FALSE(plan.underline.has_value());
}

// The demo's two links stand 11 dialog units apart and are 8 high; a dialog unit down is an
// eighth of the font's height, rounded. Their fitted windows, text and room, must not overlap.
TEST(LinkPaintPlan, LinksStackedAsTheDemosKeepClearOfEachOther)
{
    ForEachRow(kDpis,
               [](const DpiCase& c)
               {
                   const int unit8 = c.text.extent.cy;
                   const int upperTop = (39 * unit8 + 4) / 8;
                   const int lowerTop = (50 * unit8 + 4) / 8;
                   const int room = link_label::LinkRoom(c.dpi);
                   EXPECT_LE(upperTop + c.text.extent.cy + room, lowerTop - room);
               });
}

// A 150 x 12 window at (10, 20) in its parent, no border; the text 40 x 13.
constexpr Rect kTemplate{10, 20, 160, 32};

struct FitCase
{
    const char* label;
    Rect window;
    std::uint32_t style;
    int roomNow;
    int roomNew;
    bool insideParent;
    Rect expected;
};

const FitCase kFitCases[] = {
    {"left: the text keeps its place, the room goes around it",
     kTemplate,
     0,
     0,
     2,
     true,
     {8, 18, 52, 35}},
    {"right keeps the text's right edge", kTemplate, kStyleRight, 0, 2, true, {118, 18, 162, 35}},
    {"centre keeps the centre", kTemplate, kStyleCenter, 0, 2, true, {63, 18, 107, 35}},
    {"centre image keeps the middle", kTemplate, kStyleCenterImage, 0, 2, true, {8, 18, 52, 34}},
    {"a fitted window fitted again stays", {8, 18, 52, 35}, 0, 2, 2, true, {8, 18, 52, 35}},
    {"a right-aligned one too", {118, 18, 162, 35}, kStyleRight, 2, 2, true, {118, 18, 162, 35}},
    {"more room at a higher DPI", {8, 18, 52, 35}, 0, 2, 4, true, {6, 16, 54, 37}},
    {"at the parent's origin the window moves in, the text with it",
     {0, 0, 150, 12},
     0,
     0,
     2,
     true,
     {0, 0, 44, 17}},
    {"without a parent nothing holds it", {0, 0, 150, 12}, 0, 0, 2, false, {-2, -2, 42, 15}},
};

TEST(FitLinkWindow, WindowHoldsTheTextAndTheRoomForTheMark)
{
    ForEachRow(kFitCases,
               [](const FitCase& c)
               {
                   // No border: the client area in the parent's coordinates is the window.
                   EXPECT_EQ(FitLinkWindow(c.window, c.window, {40, 13}, c.style, c.roomNow,
                                           c.roomNew, c.insideParent),
                             c.expected);
               });
}

TEST(FitLinkWindow, FittedClientHoldsTextAndMarkAtEveryDpiWithABorder)
{
    ForEachRow(kDpis,
               [](const DpiCase& c)
               {
                   const Rect window{10, 20, 160, 45};
                   const Rect client{11, 21, 159, 44};
                   const Rect r = FitLinkWindow(window, client, c.text.extent, 0, 0, c.room, true);
                   EXPECT_EQ(r.Width(), c.text.extent.cx + 2 * c.room + 2);
                   EXPECT_EQ(r.Height(), c.text.extent.cy + 2 * c.room + 2);
                   // The text where the template put it, inside the border.
                   EXPECT_EQ(r.left + 1 + c.room, window.left + 1);
                   EXPECT_EQ(r.top + 1 + c.room, window.top + 1);
               });
}
} // namespace
