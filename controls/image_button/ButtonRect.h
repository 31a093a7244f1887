#pragma once

#include <cstdint>

namespace imgbtn
{
// Right and bottom exclusive, as in RECT.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    bool operator==(const Rect&) const = default;
};

// 0x00BBGGRR, as COLORREF.
using Colour = std::uint32_t;

struct ColourRect
{
    Rect rect;
    Colour colour = 0;
    bool operator==(const ColourRect&) const = default;
};
} // namespace imgbtn
