#pragma once

namespace pathpicker
{
// The platform's POINT, SIZE and RECT as plain values, for rules that include no
// <windows.h>. framework/GeometryConvert.h converts them to and from CPoint, CSize and CRect.

struct Point
{
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Size
{
    int cx = 0;
    int cy = 0;

    bool operator==(const Size&) const = default;
};

// Right and bottom exclusive, as in RECT.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // No pixel inside: no width or no height, or inverted.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // The right and bottom edges are outside.
    bool Contains(Point p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace pathpicker
