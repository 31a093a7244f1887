#pragma once

#include <cstdint>

namespace link_label
{
struct LabelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const LabelRect&) const = default;
};

struct TextExtent
{
    int cx = 0;
    int cy = 0;
};

// Static control style bits the fit looks at (values of SS_CENTER, SS_RIGHT, SS_CENTERIMAGE).
inline constexpr std::uint32_t kStyleCenter = 0x0001;
inline constexpr std::uint32_t kStyleRight = 0x0002;
inline constexpr std::uint32_t kStyleCenterImage = 0x0200;

// The window rectangle that gives a client area of exactly the text's extent, keeping the
// edge (or centre) that the alignment in the style asks for. window and client are in the
// same coordinates; the difference of their sizes is the border.
LabelRect FitRectToText(const LabelRect& window, const LabelRect& client, TextExtent text,
                        std::uint32_t style);
} // namespace link_label
