#pragma once

// The one conversion each way between the rules' plain geometry and the class library's.

#include <pathpicker/framework/CRect.h>
#include <pathpicker/framework/Geometry.h>

namespace pathpicker
{
inline Point ToPoint(POINT p)
{
    return {p.x, p.y};
}

inline Size ToSize(SIZE s)
{
    return {s.cx, s.cy};
}

inline Rect ToRect(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

inline CPoint ToCPoint(Point p)
{
    return CPoint(p.x, p.y);
}

inline CSize ToCSize(Size s)
{
    return CSize(s.cx, s.cy);
}

inline CRect ToCRect(const Rect& r)
{
    return CRect(r.left, r.top, r.right, r.bottom);
}

} // namespace pathpicker
