#pragma once

#include <pathpicker/framework/Geometry.h>

#include <cstdint>

namespace pathpicker::link_label
{
// Static control style bits the fit looks at (values of SS_CENTER, SS_RIGHT, SS_CENTERIMAGE).
inline constexpr std::uint32_t kStyleCenter = 0x0001;
inline constexpr std::uint32_t kStyleRight = 0x0002;
inline constexpr std::uint32_t kStyleCenterImage = 0x0200;

// The window rectangle that gives a client area of exactly the text's extent, keeping the
// edge (or centre) that the alignment in the style asks for. window and client are in the
// same coordinates; the difference of their sizes is the border.
Rect FitRectToText(const Rect& window, const Rect& client, Size text, std::uint32_t style);
} // namespace pathpicker::link_label
