/*
 * Checks where an image goes on a button, how far the caption makes room for it, how a measured
 * caption is centred and which image record is used. PlaceImage returns the image's rectangle and
 * changes the caption's box through its argument, so calls in a row build on one another. Odd
 * differences are halved with truncation toward zero, which the tables fix for both signs.
 */
#include <pathpicker/controls/image_button/ImagePlacement.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

using namespace pathpicker;

namespace
{
using namespace pathpicker::imgbtn;

// One call of PlaceImage with the caption's box before and after it.
struct PlaceCase
{
    const char* label;
    bool hasCaption;
    int layout;
    bool pushed;
    bool checkMode;
    int cx, cy;
    Rect caption; // before
    // Left and top are the image's corner, but right and bottom stay those of the item, so its
    // width is not the image's. A push moves all four sides.
    Rect wantImage;
    Rect wantCaption;
};

// A 100 x 40 button, as a button's item rectangle always starts at 0, 0.
const Rect kItem{0, 0, 100, 40};

// Centred, a 32 x 32 image on 100 x 40 starts at (100 - 32) / 2 = 34 and (40 - 32) / 2 = 4. On the
// right with a caption it starts at 100 - 32 - 3 = 65. The caption that is already at 20 to 90
// keeps its width of 70, less 10 for the image and 3 for the gap: its right side becomes 57 and
// its left goes back to 3.
const PlaceCase kPlaceCases[] = {
    {"left, no caption: centred", false, 0, false, false, 32, 32, kItem, {34, 4, 100, 40}, kItem},
    {"above, no caption: centred", false, 1, false, false, 32, 32, kItem, {34, 4, 100, 40}, kItem},
    {"right, no caption: centred", false, 2, false, false, 32, 32, kItem, {34, 4, 100, 40}, kItem},
    {"left with caption", true, 0, false, false, 32, 32, kItem, {3, 4, 100, 40}, {35, 0, 100, 40}},
    {"above with caption: top at 3, caption down by height only",
     true,
     1,
     false,
     false,
     32,
     16,
     kItem,
     {34, 3, 100, 40},
     {0, 16, 100, 40}},
    {"right with caption", true, 2, false, false, 32, 32, kItem, {65, 4, 100, 40}, {3, 0, 65, 40}},
    {"right with caption already moved: width taken, left reset",
     true,
     2,
     false,
     false,
     10,
     10,
     {20, 0, 90, 40},
     {87, 15, 100, 40},
     {3, 0, 57, 40}},
    {"pushed moves the image only",
     true,
     0,
     true,
     false,
     32,
     32,
     kItem,
     {4, 5, 101, 41},
     {35, 0, 100, 40}},
    {"pushed in check mode stays",
     true,
     0,
     true,
     true,
     32,
     32,
     kItem,
     {3, 4, 100, 40},
     {35, 0, 100, 40}},
    {"larger than the button overhangs both sides",
     false,
     0,
     false,
     false,
     120,
     50,
     kItem,
     {-10, -5, 100, 40},
     kItem},
    {"odd overhang truncates toward zero",
     false,
     1,
     false,
     false,
     103,
     43,
     kItem,
     {-1, -1, 100, 40},
     kItem},
    {"unknown layout: item corner, caption kept", true, 7, false, false, 32, 32, kItem, kItem,
     kItem},
    {"unknown layout pushed", false, -1, true, false, 32, 32, kItem, {1, 1, 101, 41}, kItem},
};

TEST(ImagePlacement, PlacesImageAndMovesCaptionForEveryLayout)
{
    ForEachRow(kPlaceCases,
               [&](const auto& c)
               {
                   // A copy, as PlaceImage writes to it and the table is const.
                   Rect caption = c.caption;
                   PlaceInput in{c.hasCaption, kItem,    c.pushed,    c.cx,
                                 c.cy,         c.layout, c.checkMode, 100};
                   EXPECT_EQ(PlaceImage(in, caption), c.wantImage);
                   EXPECT_EQ(caption, c.wantCaption);
               });
}

// Both images start at 3, whatever the caption's box has become, but their room adds up: the
// caption's left goes from 0 to 16 + 3 = 19, then to 19 + 20 + 3 = 42.
TEST(ImagePlacement, IconAndBitmapEachMoveTheCaption)
{
    Rect caption = kItem;
    PlaceInput icon{true, kItem, false, 16, 16, LayoutImageLeft, false, 100};
    PlaceImage(icon, caption);
    PlaceInput bitmap{true, kItem, false, 20, 10, LayoutImageLeft, false, 100};
    const Rect image = PlaceImage(bitmap, caption);
    EXPECT_EQ(image, (Rect{3, 15, 100, 40}));
    EXPECT_EQ(caption, (Rect{42, 0, 100, 40}));
}

// The result is a shift to add to the measured box, not a position: the caption at 35, 1 still
// gives (66 - 40) / 2 = 13. Text larger than its box gives a negative shift, and (50 - 53) / 2 is
// -1, not -2.
TEST(CaptionCentring, CentresMeasuredBoxWithTruncation)
{
    const struct
    {
        const char* label;
        Rect box;
        Rect measured;
        Size want;
    } cases[] = {
        {"narrower and shorter", {0, 0, 100, 40}, {0, 0, 40, 13}, {30, 13}},
        {"odd remainder truncates", {0, 0, 101, 41}, {0, 0, 40, 13}, {30, 14}},
        {"word wider than the box: negative", {0, 0, 50, 20}, {0, 0, 75, 13}, {-12, 3}},
        {"negative odd truncates toward zero", {0, 0, 50, 20}, {0, 0, 53, 23}, {-1, -1}},
        {"offset caption", {35, 1, 101, 41}, {35, 1, 75, 14}, {13, 13}},
        {"exact fit", {0, 0, 40, 13}, {0, 0, 40, 13}, {0, 0}},
    };
    ForEachRow(cases,
               [&](const auto& c) { EXPECT_EQ(CaptionCentring(c.box, c.measured), c.want); });
}

// The result is 0 for the hot record and 1 for the idle one. Hover counts only outside check mode,
// while a press chooses the hot record in both. Without an idle record the answer is 0 in any
// state.
TEST(ImageChoice, HotRecordWhenPushedOrHoveredOutsideCheckMode)
{
    const struct
    {
        const char* label;
        bool pushed, hover, checkMode, hasIdle;
        int want;
    } cases[] = {
        {"idle with idle record", false, false, false, true, 1},
        {"idle without idle record", false, false, false, false, 0},
        {"hover", false, true, false, true, 0},
        {"pushed", true, false, false, true, 0},
        {"check mode hover keeps idle", false, true, true, true, 1},
        {"check mode pushed", true, true, true, true, 0},
        {"check mode idle, no idle record", false, false, true, false, 0},
    };
    ForEachRow(cases,
               [&](const auto& c) {
                   EXPECT_EQ(ChooseImageRecord(c.pushed, c.hover, c.checkMode, c.hasIdle), c.want);
               });
}
} // namespace
