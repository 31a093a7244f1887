#include "framework/MbcsText.h"

namespace
{
unsigned char Byte(std::string_view text, std::size_t pos)
{
    return static_cast<unsigned char>(text[pos]);
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class Map> void MapSingleBytes(std::string& text, LeadByteTest isLead, Map map)
{
    for (std::size_t i = 0; i < text.size();)
    {
        const std::size_t len = MbcsCharLength(text, i, isLead);
        if (len == 1)
            text[i] = map(text[i]);
        i += len;
    }
}
} // namespace

std::size_t MbcsCharLength(std::string_view text, std::size_t pos, LeadByteTest isLead)
{
    if (pos + 1 < text.size() && isLead(Byte(text, pos)) && text[pos + 1] != '\0')
        return 2;
    return 1;
}

std::size_t MbcsFindChar(std::string_view text, char ch, std::size_t start, LeadByteTest isLead)
{
    for (std::size_t i = start; i < text.size(); i += MbcsCharLength(text, i, isLead))
    {
        if (MbcsCharLength(text, i, isLead) == 1 && text[i] == ch)
            return i;
    }
    return kMbcsNotFound;
}

std::size_t MbcsReverseFindChar(std::string_view text, char ch, LeadByteTest isLead)
{
    std::size_t found = kMbcsNotFound;
    for (std::size_t i = 0; i < text.size(); i += MbcsCharLength(text, i, isLead))
    {
        if (MbcsCharLength(text, i, isLead) == 1 && text[i] == ch)
            found = i;
    }
    return found;
}

std::size_t MbcsFindString(std::string_view text, std::string_view needle, std::size_t start,
                           LeadByteTest isLead)
{
    if (start > text.size())
        return kMbcsNotFound;
    for (std::size_t i = start;; i += MbcsCharLength(text, i, isLead))
    {
        if (text.substr(i, needle.size()) == needle)
            return i;
        if (i >= text.size())
            return kMbcsNotFound;
    }
}

void MbcsMakeUpper(std::string& text, LeadByteTest isLead)
{
    MapSingleBytes(text, isLead, AsciiUpper);
}

void MbcsMakeLower(std::string& text, LeadByteTest isLead)
{
    MapSingleBytes(text, isLead, AsciiLower);
}

int MbcsCompareNoCase(std::string_view a, std::string_view b, LeadByteTest isLead)
{
    std::string la(a);
    std::string lb(b);
    MbcsMakeLower(la, isLead);
    MbcsMakeLower(lb, isLead);
    const int r = la.compare(lb);
    return (r > 0) - (r < 0);
}
