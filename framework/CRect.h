/*
 * Wraps the Win32 RECT in value operators and leaves much of the geometry to the USER functions.
 * It adds no data, so it converts to LPRECT as a pointer to itself and a Windows call can fill it
 * in place. The type on the right picks what an operator does: a point or size moves the
 * rectangle, a rectangle pushes its sides out or pulls them in, and & and | intersect and unite.
 */
#pragma once

#include <pathpicker/framework/CPoint.h>

class CRect : public RECT
{
public:
    CRect() noexcept : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) noexcept : RECT(srcRect) {}
    // The pointer is read at once, so it must not be null.
    CRect(LPCRECT lpSrcRect) noexcept : RECT(*lpSrcRect) {}
    CRect(POINT point, SIZE size) noexcept
        : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy}
    {
    }
    // The corners are stored as given: swapped ones give a negative Width or Height.
    CRect(POINT topLeft, POINT bottomRight) noexcept
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
    {
    }

    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // Integer division drops the half: edges 0 and 5 give 2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // The left and top edges count as inside, the right and bottom ones do not.
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }

    void CopyRect(LPCRECT lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }
    BOOL EqualRect(LPCRECT lpRect) const noexcept { return ::EqualRect(this, lpRect); }

    void InflateRect(int x, int y) noexcept { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) noexcept { ::InflateRect(this, size.cx, size.cy); }
    // Each field of lpRect is a distance for its own side, not a position: {1, 2, 3, 4} on (10,
    // 10, 20, 20) gives (9, 8, 23, 24).
    void InflateRect(LPCRECT lpRect) noexcept
    {
        left -= lpRect->left;
        top -= lpRect->top;
        right += lpRect->right;
        bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int x, int y) noexcept { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) noexcept { ::InflateRect(this, -size.cx, -size.cy); }
    // Undoes InflateRect with the same rectangle, side by side.
    void DeflateRect(LPCRECT lpRect) noexcept
    {
        left += lpRect->left;
        top += lpRect->top;
        right -= lpRect->right;
        bottom -= lpRect->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) noexcept
    {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }

    void OffsetRect(int x, int y) noexcept { ::OffsetRect(this, x, y); }
    void OffsetRect(SIZE size) noexcept { ::OffsetRect(this, size.cx, size.cy); }
    void OffsetRect(POINT point) noexcept { ::OffsetRect(this, point.x, point.y); }

    // Without an overlap this becomes the empty rectangle and the result is FALSE.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    // An empty source is left out of the union, so uniting from an empty start does not pull in
    // the origin.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        return ::UnionRect(this, lpRect1, lpRect2);
    }

    void operator=(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); }
    BOOL operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect); }
    BOOL operator!=(const RECT& rect) const noexcept { return !::EqualRect(this, &rect); }
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    void operator&=(const RECT& rect) noexcept { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) noexcept { ::UnionRect(this, this, &rect); }

    // The binary forms of the operators above: offset by a point or size, inflate or
    // deflate by a rectangle's sides, intersect, unite.
    template <class T> CRect operator+(const T& arg) const noexcept
    {
        CRect rect(*this);
        // Overload resolution on += picks the meaning for T, so a type that += does not take fails
        // to compile here.
        rect += arg;
        return rect;
    }
    template <class T> CRect operator-(const T& arg) const noexcept
    {
        CRect rect(*this);
        rect -= arg;
        return rect;
    }
    CRect operator&(const RECT& rect2) const noexcept
    {
        CRect rect(*this);
        rect &= rect2;
        return rect;
    }
    CRect operator|(const RECT& rect2) const noexcept
    {
        CRect rect(*this);
        rect |= rect2;
        return rect;
    }
};
