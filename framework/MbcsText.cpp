/*
 * Searches, case-maps and compares text one whole character at a time, asking the caller's
 * lead-byte test where each character ends. One set of templates serves both widths, and the
 * public overloads only pick the code unit type. Everything rests on CharLength: each loop
 * advances by what it returns, so a position that begins on a character boundary stays on one.
 * Case mapping touches ASCII letters alone and does not depend on the locale.
 */
#include <pathpicker/framework/MbcsText.h>

namespace pathpicker
{
namespace
{
template <class C> C AsciiLower(C c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<C>(c - 'A' + 'a') : c;
}

template <class C> C AsciiUpper(C c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<C>(c - 'a' + 'A') : c;
}

// A lead byte counts as double only when another byte follows that is not NUL. A lead byte cut off
// at the end of the text is thus one unit, and a step from inside the text cannot pass
// text.size().
template <class C>
std::size_t CharLength(std::basic_string_view<C> text, std::size_t pos, LeadByteTest isLead)
{
    if constexpr (sizeof(C) == 1)
    {
        if (pos + 1 < text.size() && isLead(static_cast<unsigned char>(text[pos])) &&
            text[pos + 1] != '\0')
            return 2;
    }
    return 1;
}

// Mapping one unit to one unit keeps the length, so the text is changed in place and the positions
// stay valid.
template <class C, class Map>
void MapSingleUnits(std::basic_string<C>& text, LeadByteTest isLead, Map map)
{
    for (std::size_t i = 0; i < text.size();)
    {
        const std::size_t len = CharLength<C>(text, i, isLead);
        if (len == 1)
            text[i] = map(text[i]);
        i += len;
    }
}

template <class C>
std::size_t FindChar(std::basic_string_view<C> text, C ch, std::size_t start, LeadByteTest isLead)
{
    for (std::size_t i = start; i < text.size(); i += CharLength(text, i, isLead))
    {
        // The length test comes with the comparison because a lead byte must not match either:
        // only a character of one unit can equal ch.
        if (CharLength(text, i, isLead) == 1 && text[i] == ch)
            return i;
    }
    return kMbcsNotFound;
}

// Walks forward from the beginning and keeps the last match, because a byte reached from the end
// cannot be told to be a trail byte or a character of its own.
template <class C>
std::size_t ReverseFindChar(std::basic_string_view<C> text, C ch, LeadByteTest isLead)
{
    std::size_t found = kMbcsNotFound;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i, isLead))
    {
        if (CharLength(text, i, isLead) == 1 && text[i] == ch)
            found = i;
    }
    return found;
}

template <class C>
std::size_t FindString(std::basic_string_view<C> text, std::basic_string_view<C> needle,
                       std::size_t start, LeadByteTest isLead)
{
    // substr throws when its position is past the end, so such a start is turned away first.
    if (start > text.size())
        return kMbcsNotFound;
    for (std::size_t i = start;; i += CharLength(text, i, isLead))
    {
        // Compared before the end test, so that an empty needle still matches at i == text.size();
        // a longer one meets a shorter substring there and fails.
        if (text.substr(i, needle.size()) == needle)
            return i;
        if (i >= text.size())
            return kMbcsNotFound;
    }
}

template <class C>
int CompareNoCase(std::basic_string_view<C> a, std::basic_string_view<C> b, LeadByteTest isLead)
{
    std::basic_string<C> la(a);
    std::basic_string<C> lb(b);
    MapSingleUnits(la, isLead, AsciiLower<C>);
    MapSingleUnits(lb, isLead, AsciiLower<C>);
    const int r = la.compare(lb);
    // Reduces the result to -1, 0 or 1.
    return (r > 0) - (r < 0);
}
} // namespace

std::size_t MbcsCharLength(std::string_view text, std::size_t pos, LeadByteTest isLead)
{
    return CharLength(text, pos, isLead);
}

std::size_t MbcsCharLength(std::wstring_view text, std::size_t pos, LeadByteTest isLead)
{
    return CharLength(text, pos, isLead);
}

std::size_t MbcsFindChar(std::string_view text, char ch, std::size_t start, LeadByteTest isLead)
{
    return FindChar(text, ch, start, isLead);
}

std::size_t MbcsFindChar(std::wstring_view text, wchar_t ch, std::size_t start, LeadByteTest isLead)
{
    return FindChar(text, ch, start, isLead);
}

std::size_t MbcsReverseFindChar(std::string_view text, char ch, LeadByteTest isLead)
{
    return ReverseFindChar(text, ch, isLead);
}

std::size_t MbcsReverseFindChar(std::wstring_view text, wchar_t ch, LeadByteTest isLead)
{
    return ReverseFindChar(text, ch, isLead);
}

std::size_t MbcsFindString(std::string_view text, std::string_view needle, std::size_t start,
                           LeadByteTest isLead)
{
    return FindString(text, needle, start, isLead);
}

std::size_t MbcsFindString(std::wstring_view text, std::wstring_view needle, std::size_t start,
                           LeadByteTest isLead)
{
    return FindString(text, needle, start, isLead);
}

void MbcsMakeUpper(std::string& text, LeadByteTest isLead)
{
    MapSingleUnits(text, isLead, AsciiUpper<char>);
}

void MbcsMakeUpper(std::wstring& text, LeadByteTest isLead)
{
    MapSingleUnits(text, isLead, AsciiUpper<wchar_t>);
}

void MbcsMakeLower(std::string& text, LeadByteTest isLead)
{
    MapSingleUnits(text, isLead, AsciiLower<char>);
}

void MbcsMakeLower(std::wstring& text, LeadByteTest isLead)
{
    MapSingleUnits(text, isLead, AsciiLower<wchar_t>);
}

int MbcsCompareNoCase(std::string_view a, std::string_view b, LeadByteTest isLead)
{
    return CompareNoCase(a, b, isLead);
}

int MbcsCompareNoCase(std::wstring_view a, std::wstring_view b, LeadByteTest isLead)
{
    return CompareNoCase(a, b, isLead);
}

} // namespace pathpicker
