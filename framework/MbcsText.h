#pragma once

// Character-aware searching and case mapping over 8-bit text in a multibyte
// code page: a trail byte may equal an ASCII character (0x5C in code page 932),
// so searches step whole characters and case mapping leaves trail bytes alone.
// The wide overloads take the same test so that generic code calls them alike;
// wide text has no lead bytes, so they never consult it.

#include <cstddef>
#include <string>
#include <string_view>

namespace pathpicker
{
using LeadByteTest = bool (*)(unsigned char);

inline constexpr std::size_t kMbcsNotFound = static_cast<std::size_t>(-1);

// Length in code units of the character starting at pos (2 for a lead byte followed by
// another byte, else 1).
std::size_t MbcsCharLength(std::string_view text, std::size_t pos, LeadByteTest isLead);
std::size_t MbcsCharLength(std::wstring_view text, std::size_t pos, LeadByteTest isLead);

// Index of the first character equal to ch at or after start, or kMbcsNotFound.
// start is taken as a character boundary.
std::size_t MbcsFindChar(std::string_view text, char ch, std::size_t start, LeadByteTest isLead);
std::size_t MbcsFindChar(std::wstring_view text, wchar_t ch, std::size_t start,
                         LeadByteTest isLead);

// Index of the last character equal to ch, or kMbcsNotFound.
std::size_t MbcsReverseFindChar(std::string_view text, char ch, LeadByteTest isLead);
std::size_t MbcsReverseFindChar(std::wstring_view text, wchar_t ch, LeadByteTest isLead);

// Index of the first occurrence of needle that starts on a character boundary
// at or after start, or kMbcsNotFound. An empty needle matches at start.
std::size_t MbcsFindString(std::string_view text, std::string_view needle, std::size_t start,
                           LeadByteTest isLead);
std::size_t MbcsFindString(std::wstring_view text, std::wstring_view needle, std::size_t start,
                           LeadByteTest isLead);

// ASCII letters changed, every byte of a double-byte character left as it is.
void MbcsMakeUpper(std::string& text, LeadByteTest isLead);
void MbcsMakeUpper(std::wstring& text, LeadByteTest isLead);
void MbcsMakeLower(std::string& text, LeadByteTest isLead);
void MbcsMakeLower(std::wstring& text, LeadByteTest isLead);

// <0, 0, >0 as the texts compare with ASCII letters folded to lower case.
int MbcsCompareNoCase(std::string_view a, std::string_view b, LeadByteTest isLead);
int MbcsCompareNoCase(std::wstring_view a, std::wstring_view b, LeadByteTest isLead);

} // namespace pathpicker
