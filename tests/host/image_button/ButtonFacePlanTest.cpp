/*
 * Checks what PlanFace makes of a button's state: the frame, edge, focus rings, images and caption
 * passes come back as plain rectangles and inks, so they can be compared without a window. A test
 * starts from Button(), changes a few fields or adds an icon through WithIcon, and hands the state
 * to PlanFace with a function that measures the caption. Small tables fix the results at 96 DPI,
 * and kDpis then carries the expected line, inset, push and gap to higher ones. RingPixels and
 * RingsCoveredBy turn the focus mark into single pixels, to show that the clip bands keep images
 * off it.
 */
#include <pathpicker/controls/image_button/ButtonFacePlan.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pathpicker;

namespace
{
using namespace pathpicker::imgbtn;

constexpr int kTextWidth = 40;
constexpr int kTextHeight = 13;

// A caption that measures 40 x 13 in any box, as DT_CALCRECT gives it: left and top kept.
Rect MeasureFixed(const Rect& box)
{
    // The right and bottom of the box are ignored, so in a box smaller than 40 x 13 the result
    // reaches past it.
    return {box.left, box.top, box.left + kTextWidth, box.top + kTextHeight};
}

// A 120 x 60 button with a caption, at rest, flat, 96 DPI.
FaceState Button(int dpi = kBaseDpi)
{
    // Fields not set here keep the defaults of FaceState. The tests rely on these for the flat
    // look, the Classic scheme and an empty item state, and set flatLook to false where they need
    // the raised edge.
    FaceState s;
    s.item = {0, 0, 120, 60};
    s.clientRight = 120;
    s.hasCaption = true;
    s.dpi = dpi;
    return s;
}

// The state is taken by value, so the caller's own copy stays without the icon. No idle icon is
// set here, which leaves the hot one for the button at rest as well.
FaceState WithIcon(FaceState s, int size)
{
    s.icons.hasHot = true;
    s.icons.hot = {size, size};
    return s;
}

// Nothing is clamped: an n above half the width or height gives a rectangle whose sides have
// crossed. With n = 3 the 120 x 60 item becomes {3, 3, 117, 57}.
Rect Inset(const Rect& r, int n)
{
    return {r.left + n, r.top + n, r.right - n, r.bottom - n};
}

// Shared edges count as inside, so a rectangle lies inside itself.
bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Right and bottom are exclusive, so rectangles that only touch do not meet: {0, 0, 3, 3} and {3,
// 0, 6, 3} have no pixel in common.
bool Meet(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pixels of the focus rings, as DrawFocusRect outlines them.
std::vector<Rect> RingPixels(const FacePlan& plan)
{
    // Outline is left at its default width here. A thicker mark comes as several nested entries in
    // focusRings, not as one wide ring.
    std::vector<Rect> out;
    for (const Rect& r : plan.focusRings)
        for (const EdgeBand& b : Outline(r, EdgeInk::Frame))
            out.push_back(b.rect);
    return out;
}

// Whether every pixel of the rings lies in one of the bands.
bool RingsCoveredBy(const FacePlan& plan, const std::vector<Rect>& bands)
{
    // A plan without rings passes, as there is no pixel to fail. Callers therefore first check
    // that focusRings holds what they expect.
    for (const Rect& r : RingPixels(plan))
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                // The test is made pixel by pixel because one side of a ring may be covered by
                // several bands together, with no single band holding it whole.
                bool covered = false;
                for (const Rect& b : bands)
                    covered = covered || b.Contains({x, y});
                if (!covered)
                    return false;
            }
    return true;
}

// The flat look has no edge until it is lit or pressed, while the raised look has its bands in
// each row here. The frame comes with the raised look when it is focused or the default, but the
// focus mark needs the focus itself and is dropped when kItemNoFocusRect is set.
TEST(ButtonFacePlan, EachLookAndStateAt96Dpi)
{
    struct Want
    {
        // Also decides the expected inner rectangle: with a frame it is the item less one pixel on
        // each side.
        bool frame;
        EdgeKind edge;
        bool focusMark;
        bool pushed;
        // Pressing is enough to make the face hot: the pressed row has hover false and still wants
        // true here.
        bool hot;
    };
    const struct
    {
        const char* label;
        bool flatLook, defaultLook, hover;
        std::uint32_t itemState;
        Want want;
    } cases[] = {
        {"flat at rest: no edge",
         true,
         false,
         false,
         0,
         {false, EdgeKind::None, false, false, false}},
        {"flat lit: the hook's border",
         true,
         false,
         true,
         0,
         {false, EdgeKind::Hook, false, false, true}},
        {"flat pressed",
         true,
         false,
         false,
         kItemSelected,
         {false, EdgeKind::Hook, false, true, true}},
        {"flat focused, cues shown: a mark",
         true,
         false,
         false,
         kItemFocus,
         {false, EdgeKind::None, true, false, false}},
        {"flat focused, cues hidden: none",
         true,
         false,
         false,
         kItemFocus | kItemNoFocusRect,
         {false, EdgeKind::None, false, false, false}},
        {"raised at rest", false, false, false, 0, {false, EdgeKind::Bands, false, false, false}},
        {"raised focused: frame and mark",
         false,
         false,
         false,
         kItemFocus,
         {true, EdgeKind::Bands, true, false, false}},
        {"raised default: the frame alone",
         false,
         true,
         false,
         0,
         {true, EdgeKind::Bands, false, false, false}},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   // A fresh state for each row, so that no flag is carried over from the row
                   // before.
                   FaceState s = Button();
                   s.flatLook = c.flatLook;
                   s.defaultLook = c.defaultLook;
                   s.hover = c.hover;
                   s.itemState = c.itemState;
                   const FacePlan plan = PlanFace(s, MeasureFixed);
                   EXPECT_EQ(!plan.frame.empty(), c.want.frame);
                   // With the frame, {0, 0, 120, 60} becomes {1, 1, 119, 59}. Without it the inner
                   // rectangle is the item itself.
                   EXPECT_EQ(plan.inner, c.want.frame ? Inset(s.item, 1) : s.item);
                   EXPECT_EQ(plan.edge, c.want.edge);
                   EXPECT_EQ(plan.pushed, c.want.pushed);
                   EXPECT_EQ(plan.hot, c.want.hot);
                   // The mark is measured from the inner rectangle, so the frame pushes it
                   // inwards: {3, 3, 117, 57} without a frame, {4, 4, 116, 56} with one. At 96 DPI
                   // it is a single ring.
                   const std::vector<Rect> rings = c.want.focusMark
                                                       ? std::vector<Rect>{Inset(plan.inner, 3)}
                                                       : std::vector<Rect>{};
                   EXPECT_EQ(plan.focusRings, rings);
               });
}

TEST(ButtonFacePlan, CaptionCentredPushedAndDisabledByScheme)
{
    // The measured 40 x 13 caption centred on 120 x 60: (40, 23).
    const Rect centred{40, 23, 80, 36};
    // Works on a copy, because Offset changes the rectangle it is called on and centred is used
    // again in the other rows.
    const auto shifted = [](Rect r, int d)
    {
        r.Offset(d, d);
        return r;
    };
    const struct
    {
        const char* label;
        std::uint32_t itemState;
        bool checkMode, checked;
        ColourScheme scheme;
        // Compared in order as well as by content. The light copy has to come first, so that the
        // shadow copy, drawn after it, lies on top where the two overlap.
        std::vector<TextPass> want;
    } cases[] = {
        {"at rest", 0, false, false, ColourScheme::Classic, {{centred, TextInk::Idle}}},
        {"pressed: one pixel down and right, hot",
         kItemSelected,
         false,
         false,
         ColourScheme::Classic,
         {{shifted(centred, 1), TextInk::Hot}}},
        {"checked: shows pressed, does not move",
         0,
         true,
         true,
         ColourScheme::Classic,
         {{centred, TextInk::Hot}}},
        {"disabled, classic: embossed, the light copy down and right",
         kItemDisabled,
         false,
         false,
         ColourScheme::Classic,
         {{shifted(centred, 1), TextInk::EmbossLight}, {centred, TextInk::EmbossShadow}}},
        {"disabled, high contrast: one pass in the disabled colour",
         kItemDisabled,
         false,
         false,
         ColourScheme::HighContrast,
         {{centred, TextInk::Disabled}}},
        {"disabled, dark: the same",
         kItemDisabled,
         false,
         false,
         ColourScheme::Dark,
         {{centred, TextInk::Disabled}}},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   // Pressing through itemState moves the caption, but checkMode with checked only
                   // changes its ink. The two must stay apart in the plan, or a checked button's
                   // caption would sit one pixel off.
                   FaceState s = Button();
                   s.itemState = c.itemState;
                   s.checkMode = c.checkMode;
                   s.checked = c.checked;
                   s.scheme = c.scheme;
                   EXPECT_EQ(PlanFace(s, MeasureFixed).caption, c.want);
               });
}

TEST(ButtonFacePlan, CaptionMeasuredOnceInItsBoxAndNotWithoutOne)
{
    // Holds each box that PlanFace asks to have measured. Comparing it with a list of one checks
    // the number of calls and the box at the same time.
    std::vector<Rect> boxes;
    const auto record = [&](const Rect& box)
    {
        boxes.push_back(box);
        return MeasureFixed(box);
    };
    // The icon takes 32 pixels and the gap 3, so the caption's box starts as {35, 0, 120, 60}.
    // Pressing moves it by one each way, before it is measured.
    FaceState s = WithIcon(Button(), 32);
    s.itemState = kItemSelected;
    PlanFace(s, record);
    // Beside the icon (32 + 3), then pushed.
    EXPECT_EQ(boxes, (std::vector<Rect>{{36, 1, 121, 61}}));

    // Emptied so that the box of the first plan is not taken for a call made by the second.
    boxes.clear();
    s.hasCaption = false;
    EXPECT_TRUE(PlanFace(s, record).caption.empty());
    EXPECT_TRUE(boxes.empty());
}

// The mark is at {3, 3, 117, 57}. A 32 pixel icon on the left covers x 3 to 34 and so lies on the
// mark's left column, and on the right it covers 85 to 116, the mark's last column. Centred
// without a caption it covers 44 to 75 and y 14 to 45, well inside the mark, and no bands are
// wanted.
TEST(ButtonFacePlan, WhereAnImageReachesTheFocusMarkTheImageLeavesItToTheFace)
{
    const struct
    {
        const char* label;
        int layout;
        bool caption;
        int size;
        // Whether clipBands should hold anything. It stays empty when the image does not reach the
        // mark.
        bool clipped;
    } cases[] = {
        {"image left at 3: under the mark's left side", LayoutImageLeft, true, 32, true},
        {"image right, 3 from the edge", LayoutImageRight, true, 32, true},
        {"image above at 3", LayoutImageAbove, true, 32, true},
        {"centred inside the mark: nothing to leave", LayoutImageLeft, false, 32, false},
        {"centred and larger than the button: every side", LayoutImageLeft, false, 100, true},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   FaceState s = WithIcon(Button(), c.size);
                   s.layout = c.layout;
                   s.hasCaption = c.caption;
                   s.itemState = kItemFocus;
                   const FacePlan plan = PlanFace(s, MeasureFixed);
                   EXPECT_EQ(plan.focusRings, std::vector<Rect>{Inset(s.item, 3)})
                       << "the mark stays where it always was";
                   EXPECT_EQ(!plan.clipBands.empty(), c.clipped);
                   if (c.clipped)
                   {
                       // The bands must cover the whole mark, not just the side that the image
                       // crosses.
                       EXPECT_TRUE(RingsCoveredBy(plan, plan.clipBands));
                   }
               });
}

TEST(ButtonFacePlan, AMarkTooNarrowForItsRingsIsLeftToTheFaceWhole)
{
    // Three pixels wide at two lines: a ring and a one-pixel column inside it, both clear of
    // the image.
    FaceState s = WithIcon(Button(192), 40);
    // The inset at 192 DPI is 6 on each side, which leaves {6, 6, 9, 54} for the first ring. The
    // second, one pixel further in, is {7, 7, 8, 53}, a single column.
    s.item = {0, 0, 3 + 2 * 6, 60};
    s.hasCaption = false;
    s.flatFocusMark = true;
    s.itemState = kItemFocus;
    const FacePlan plan = PlanFace(s, MeasureFixed);
    // Without both rings the coverage check below would pass for the wrong reason.
    ASSERT_EQ(plan.focusRings.size(), 2u);
    EXPECT_TRUE(RingsCoveredBy(plan, plan.clipBands));
}

// The distances in pixels expected at one DPI, written as literals so that the tests do not repeat
// the scaling they check.
struct DpiRow
{
    int dpi;
    // The 96 DPI values times dpi / 96, rounded to the nearest whole number with halves going up.
    // At 120 the line is 1.25, so 1, and the inset 3.75, so 4. At 144 they are 1.5 and 4.5, so 2
    // and 5.
    int line, inset, push, gap;
};

const DpiRow kDpis[] = {
    {96, 1, 3, 1, 3},
    {120, 1, 4, 1, 4},
    {144, 2, 5, 2, 5},
    {192, 2, 6, 2, 6},
};

// The item and icon are scaled by the test, and the frame, edge, rings, gap, push and emboss must
// then follow from the dpi field. Three states are planned from one FaceState: focused, focused
// and pressed, then disabled.
TEST(ButtonFacePlan, WhatTheFaceDrawsItselfScalesWithTheDpi)
{
    for (const DpiRow& d : kDpis)
    {
        SCOPED_TRACE(d.dpi);
        const int scale = d.dpi;
        FaceState s = WithIcon(Button(scale), ScaleToDpi(32, scale));
        s.item = {0, 0, ScaleToDpi(120, scale), ScaleToDpi(60, scale)};
        s.clientRight = s.item.right;
        // The raised look with the focus gives a frame, edge bands and a mark all at once, so that
        // each can be measured against the others.
        s.flatLook = false;
        s.itemState = kItemFocus;
        const FacePlan rest = PlanFace(s, MeasureFixed);
        EXPECT_EQ(rest.inner, Inset(s.item, d.line)) << "the frame is a line wide";
        EXPECT_EQ(rest.frame, Outline(s.item, EdgeInk::Frame, d.line));
        // The raised edge starts inside the frame, at inner and not at the item.
        EXPECT_EQ(rest.edgeBands, RaisedEdge(rest.inner, d.line));
        // Stops the test here if the count is wrong, because front() on an empty vector is
        // undefined.
        ASSERT_EQ(static_cast<int>(rest.focusRings.size()), d.line) << "rings as many as the line";
        // The frame's line comes before the inset: at 144 DPI the mark starts at 2 + 5 = 7.
        EXPECT_EQ(rest.focusRings.front().top, d.line + d.inset);
        EXPECT_EQ(rest.focusRings.front().bottom, s.item.bottom - d.line - d.inset);
        EXPECT_EQ(rest.focusRings.front().left, d.line + d.inset);
        // The gap runs from the item's edge and not from inner, so the frame does not move the
        // icon. At 96 DPI the icon starts at 3 and the mark at 4, which is why the two cross.
        EXPECT_EQ(rest.icon.rect.left, d.gap);
        EXPECT_TRUE(RingsCoveredBy(rest, rest.clipBands)) << "the icon leaves the mark alone";

        // The focus bit is kept, so the frame and mark are the same in both plans and the
        // differences below come from the press alone.
        s.itemState |= kItemSelected;
        const FacePlan pressed = PlanFace(s, MeasureFixed);
        EXPECT_EQ(pressed.icon.rect.left - rest.icon.rect.left, d.push);
        EXPECT_EQ(pressed.icon.rect.top - rest.icon.rect.top, d.push);
        ASSERT_FALSE(pressed.caption.empty());
        // The caption measures 40 x 13 at each DPI here, so its distance from the resting place is
        // checked and not its position.
        EXPECT_EQ(pressed.caption[0].rect.left - rest.caption[0].rect.left, d.push);
        EXPECT_EQ(pressed.caption[0].rect.top - rest.caption[0].rect.top, d.push);
        // A pressed raised button swaps the two-ring raised edge for a plain outline in the shadow
        // ink, one line wide.
        EXPECT_EQ(pressed.edgeBands, Outline(pressed.inner, EdgeInk::Shadow, d.line));

        // An assignment, not |=: the focus and pressed bits are cleared, so no push is mixed into
        // the emboss distance.
        s.itemState = kItemDisabled;
        const FacePlan grey = PlanFace(s, MeasureFixed);
        // Both passes are indexed below, so their number is asserted first. Entry 0 is the light
        // copy and entry 1 the shadow copy.
        ASSERT_EQ(grey.caption.size(), 2u);
        EXPECT_EQ(grey.caption[0].rect.left - grey.caption[1].rect.left, d.line)
            << "the emboss is a line apart";
        // FlatBorder is given the DPI and works out the line itself, while Edge3d is given the
        // width. At 144 DPI both must come to two pixels.
        EXPECT_EQ(FlatBorder({0, 0, 50, 30}, false, d.dpi),
                  Edge3d({0, 0, 50, 30}, EdgeInk::Highlight, EdgeInk::Shadow, d.line));
    }
}

// Sweeps 640 combinations for rules that hold whatever the exact numbers are: the frame lies in
// the item, the edge and rings in the inner rectangle, and a mark crossed by an image is wholly
// clipped. Layout 5 is none of left, above and right, so the fallback placement is covered too.
TEST(ButtonFacePlan, AtEveryDpiTheFaceStaysInsideTheItemAndTheMarkOffTheImages)
{
    for (const DpiRow& d : kDpis)
        for (int layout : {0, 1, 2, 5})
            for (bool caption : {false, true})
                for (bool flat : {false, true})
                    for (int size : {16, 32, 48, 64, 200})
                        for (std::uint32_t state : {kItemFocus, kItemFocus | kItemSelected})
                        {
                            // The loops share the same checks, so the message is what tells which
                            // combination failed.
                            SCOPED_TRACE(testing::Message()
                                         << d.dpi << " dpi, layout " << layout << ", caption "
                                         << caption << ", flat " << flat << ", image " << size
                                         << ", state " << state);
                            // The image size is not scaled here. At 200 it is taller than the item
                            // at each DPI, where the height runs from 60 to 120, so images that
                            // overhang are covered too.
                            FaceState s = WithIcon(Button(d.dpi), size);
                            s.item = {0, 0, ScaleToDpi(120, d.dpi), ScaleToDpi(60, d.dpi)};
                            s.clientRight = s.item.right;
                            s.layout = layout;
                            s.hasCaption = caption;
                            s.flatLook = flat;
                            s.flatFocusMark = true;
                            // A 10 x 10 bitmap besides the icon, so that the plan has two images
                            // that may each cross the mark.
                            s.bitmaps = {true, false, {10, 10}, {}};
                            s.itemState = state;
                            const FacePlan plan = PlanFace(s, MeasureFixed);
                            for (const EdgeBand& b : plan.frame)
                                EXPECT_TRUE(Inside(b.rect, s.item)) << b.rect;
                            for (const EdgeBand& b : plan.edgeBands)
                                EXPECT_TRUE(Inside(b.rect, plan.inner)) << b.rect;
                            // An empty list would let the ring loops below pass without checking a
                            // pixel.
                            ASSERT_FALSE(plan.focusRings.empty());
                            for (const Rect& ring : plan.focusRings)
                                EXPECT_TRUE(Inside(ring, Inset(plan.inner, d.inset))) << ring;
                            // A mark pixel over an image is one the image leaves alone.
                            bool crosses = false;
                            // The rings are taken as pixels, since an image lying wholly within a
                            // ring meets the ring's rectangle but not its outline.
                            for (const Rect& px : RingPixels(plan))
                                for (const ImagePlan* image : {&plan.icon, &plan.bitmap})
                                    crosses = crosses || Meet(px, image->Area());
                            // The rule goes one way: bands in a plan where nothing crosses are not
                            // counted as an error.
                            if (crosses)
                            {
                                EXPECT_TRUE(RingsCoveredBy(plan, plan.clipBands));
                            }
                        }
}
} // namespace
