#pragma once

namespace pathpicker
{
// The DPI at which every length in the controls' rules is given.
constexpr int kBaseDpi = 96;

// A length given at 96 DPI, at `dpi`, rounded to the nearest pixel (halves away from zero).
// A non-zero length stays at least one pixel, so that a one-pixel line never vanishes; a
// DPI of 0 or less (a device that told none) counts as 96.
int ScaleToDpi(int length96, int dpi);
} // namespace pathpicker
