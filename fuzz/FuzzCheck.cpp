/*
 * Reports a broken invariant on stderr and aborts; a check that holds returns without a trace. The
 * string comparison prints both values through Escaped, so a NUL or control byte shows up in the
 * message instead of cutting it short.
 */
#include "fuzz/FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz
{
void Require(bool holds, std::string_view invariant)
{
    if (holds)
        return;
    // A string_view need not end in NUL, so the precision bounds the read. The text itself is not
    // escaped here.
    std::fprintf(stderr, "invariant broken: %.*s\n", int(invariant.size()), invariant.data());
    std::abort();
}

void RequireEqual(std::int64_t got, std::int64_t expected, std::string_view what)
{
    if (got == expected)
        return;
    std::fprintf(stderr, "invariant broken: %.*s: got %lld, expected %lld\n", int(what.size()),
                 what.data(), static_cast<long long>(got), static_cast<long long>(expected));
    std::abort();
}

void RequireEqual(std::string_view got, std::string_view expected, std::string_view what)
{
    if (got == expected)
        return;
    std::fprintf(stderr, "invariant broken: %.*s:\n  got      \"%s\"\n  expected \"%s\"\n",
                 int(what.size()), what.data(), Escaped(got).c_str(), Escaped(expected).c_str());
    std::abort();
}

std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes)
    {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == '\\' || b == '"')
        {
            out += '\\';
            out += c;
        }
        else if (b >= 0x20 && b < 0x7F)
        {
            out += c;
        }
        else
        {
            char hex[5];
            // Two digits at most, so four characters and the NUL fill the array: byte 0x0A gives
            // \x0A.
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}
} // namespace fuzz
