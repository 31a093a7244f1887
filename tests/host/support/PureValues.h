#pragma once

// What the host tests share: the plain geometry printed as numbers when an expectation fails,
// and the lead-byte tests of the code pages they run the rules under.

#include "framework/Geometry.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const Point& p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}

inline std::ostream& operator<<(std::ostream& os, const Size& s)
{
    return os << s.cx << " x " << s.cy;
}

inline std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace lead_bytes
{
// A single-byte code page.
inline bool None(unsigned char)
{
    return false;
}

// The lead ranges of code page 932, where 0x95 0x5C is one character whose second byte is a
// backslash.
inline bool Japanese(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
} // namespace lead_bytes
