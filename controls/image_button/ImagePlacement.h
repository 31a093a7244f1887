#pragma once

#include "controls/image_button/ButtonRect.h"

namespace imgbtn
{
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
};

// Returns the image rectangle and moves the caption rectangle out of its way.
Rect PlaceImage(const PlaceInput& in, Rect& caption);

struct Offset
{
    int dx = 0;
    int dy = 0;
    bool operator==(const Offset&) const = default;
};

// Shift that centres the measured text box on the box it was measured in
// (negative when a word is wider than the box).
Offset CaptionCentring(const Rect& box, const Rect& measured);

// 0: the hot record, 1: the idle record.
int ChooseImageRecord(bool pushed, bool hover, bool checkMode, bool hasIdleRecord);
} // namespace imgbtn
