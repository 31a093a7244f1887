#pragma once

// Moving a layout from one DPI to another. Pure arithmetic over plain values.

#include <pathpicker/framework/Geometry.h>

namespace pathpicker
{
// A length laid out at fromDpi, at toDpi, to the nearest pixel (halves away from zero). A DPI
// of 0 or less (a message that told none) counts as 96; the result is clamped to int.
int RescaleForDpi(int length, int fromDpi, int toDpi);

// A child window's rectangle laid out at fromDpi, at toDpi. Each edge is rescaled on its own,
// so that an edge two neighbours share stays shared and nothing opens a gap between them.
Rect RescaleRectForDpi(const Rect& rect, int fromDpi, int toDpi);

// The whole point size a font's LOGFONT height stands for at a DPI (a negative height is the
// character height, as a dialog template's font is made; a positive one is taken the same);
// 0 for a height of 0, the font mapper's default.
int FontPointsFromHeight(long lfHeight, int dpi);

// The LOGFONT height of a point size at a DPI, as the dialog manager makes a template's font:
// the negative character height, -points * dpi / 72 to the nearest pixel.
long FontHeightForPoints(int points, int dpi);
} // namespace pathpicker
