#pragma once

// What the host tests share: labelled tables of cases, the plain geometry printed as numbers
// when an expectation fails, and the lead-byte tests of the code pages they run the rules under.

#include <pathpicker/framework/Geometry.h>
#include <pathpicker/framework/MbcsText.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

// Checks every row of a table, each failure under the row's label.
template <class Row, std::size_t N, class Check> void ForEachRow(const Row (&rows)[N], Check check)
{
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        check(row);
    }
}

// A row that gives one input and the value expected for it.
template <class In, class Want> struct Row
{
    const char* label;
    In in;
    Want want;
};

// Checks on every row that rule gives the value expected for the row's input.
template <class In, class Want, std::size_t N, class Rule>
void ExpectRows(const Row<In, Want> (&rows)[N], Rule rule)
{
    ForEachRow(rows, [&](const Row<In, Want>& row) { EXPECT_EQ(rule(row.in), row.want); });
}

// A row over 8-bit text in a code page: what a rule makes of it, or nothing where it refuses it.
struct TextCase
{
    const char* label;
    std::string text;
    pathpicker::LeadByteTest lead;
    std::optional<std::string> expected;
};

// Beside the types, so that GoogleTest finds them.
namespace pathpicker
{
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
} // namespace pathpicker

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
