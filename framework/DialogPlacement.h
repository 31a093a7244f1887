#pragma once

// Where a dialog opens. Pure arithmetic over plain values.

#include <pathpicker/framework/Geometry.h>

namespace pathpicker
{
// Style bits of a dialog template that choose its position themselves.
inline constexpr unsigned long kDsAbsAlign = 0x01;
inline constexpr unsigned long kDsCenter = 0x0800;
inline constexpr unsigned long kDsCenterMouse = 0x1000;

// A template at 0, 0 that asks for no placement of its own opens centred.
bool DialogWantsCentring(unsigned long templateStyle, int templateX, int templateY);

// Top-left corner of a window of the given size centred on centre, then moved
// inside area where it would stick out (left and top edges win when it is
// larger than area).
Point CentredTopLeft(Size size, const Rect& centre, const Rect& area);

// The fields of a dialog template header that decide the placement.
struct DialogTemplateOrigin
{
    unsigned long style;
    int x;
    int y;
};

// Reads style and position from a plain or extended dialog template (both are
// little-endian). False when size is too small for the header.
bool ReadDialogTemplateOrigin(const unsigned char* data, unsigned long size,
                              DialogTemplateOrigin& origin);

} // namespace pathpicker
