#pragma once

#include <pathpicker/framework/Geometry.h>

namespace pathpicker::imgbtn
{
// The gap beside an image at 96 DPI.
inline constexpr int kImageGap = 3;

enum ImageLayout
{
    LayoutImageLeft = 0,
    LayoutImageAbove = 1,
    LayoutImageRight = 2,
};

struct PlaceInput
{
    bool hasCaption = false;
    Rect item;
    bool pushed = false;
    int cxImage = 0;
    int cyImage = 0;
    int layout = LayoutImageLeft;
    bool checkMode = false;
    // Right edge of the button's client rectangle; the image-right layout
    // measures from it.
    int clientRight = 0;
    // The gap beside the image and the press's shift, at the button's DPI.
    int gap = kImageGap;
    int push = 1;
};

// Returns the image rectangle and moves the caption rectangle out of its way.
Rect PlaceImage(const PlaceInput& in, Rect& caption);

// Shift that centres the measured text box on the box it was measured in
// (negative when a word is wider than the box).
Size CaptionCentring(const Rect& box, const Rect& measured);

// 0: the hot record, 1: the idle record.
int ChooseImageRecord(bool pushed, bool hover, bool checkMode, bool hasIdleRecord);
} // namespace pathpicker::imgbtn
