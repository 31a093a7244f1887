#include "fuzz/FuzzLeadBytes.h"

#include <bitset>

namespace fuzz
{
namespace
{
// The rules take a plain function as the test, so the set of this input lives here.
std::bitset<256> g_leadBytes;

void SetRange(unsigned first, unsigned last)
{
    for (unsigned b = first; b <= last; ++b)
        g_leadBytes.set(b);
}
} // namespace

LeadBytes ChooseLeadBytes(FuzzInput& in)
{
    g_leadBytes.reset();
    const auto kind = LeadBytes(in.U8() % 4);
    switch (kind)
    {
    case LeadBytes::None:
        break;
    case LeadBytes::Japanese:
        SetRange(0x81, 0x9F);
        SetRange(0xE0, 0xFC);
        break;
    case LeadBytes::High:
        SetRange(0x80, 0xFF);
        break;
    case LeadBytes::Any:
        // No code page has a lead byte below 0x81, so separators, quotes and the terminator
        // are always characters of their own.
        for (unsigned byte = 16; byte < 32; ++byte)
        {
            const unsigned bits = in.U8();
            for (unsigned bit = 0; bit < 8; ++bit)
                g_leadBytes[byte * 8 + bit] = (bits >> bit) & 1;
        }
        break;
    }
    return kind;
}

bool IsLeadByte(unsigned char byte)
{
    return g_leadBytes[byte];
}

std::vector<bool> CharacterStarts(std::string_view text)
{
    std::vector<bool> starts(text.size() + 1, false);
    std::size_t i = 0;
    while (i < text.size())
    {
        starts[i] = true;
        i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    starts[text.size()] = true;
    return starts;
}
} // namespace fuzz
