#pragma once

// Character-aware searching and case mapping over 8-bit text in a multibyte
// code page: a trail byte may equal an ASCII character (0x5C in code page 932),
// so searches step whole characters and case mapping leaves trail bytes alone.

#include <cstddef>
#include <string>
#include <string_view>

using LeadByteTest = bool (*)(unsigned char);

inline constexpr std::size_t kMbcsNotFound = static_cast<std::size_t>(-1);

// Byte length of the character starting at pos (2 for a lead byte followed by
// another byte, else 1).
std::size_t MbcsCharLength(std::string_view text, std::size_t pos, LeadByteTest isLead);

// Index of the first character equal to ch at or after start, or kMbcsNotFound.
// start is taken as a character boundary.
std::size_t MbcsFindChar(std::string_view text, char ch, std::size_t start, LeadByteTest isLead);

// Index of the last character equal to ch, or kMbcsNotFound.
std::size_t MbcsReverseFindChar(std::string_view text, char ch, LeadByteTest isLead);

// Index of the first occurrence of needle that starts on a character boundary
// at or after start, or kMbcsNotFound. An empty needle matches at start.
std::size_t MbcsFindString(std::string_view text, std::string_view needle, std::size_t start,
                           LeadByteTest isLead);

// ASCII letters changed, every byte of a double-byte character left as it is.
void MbcsMakeUpper(std::string& text, LeadByteTest isLead);
void MbcsMakeLower(std::string& text, LeadByteTest isLead);

// <0, 0, >0 as the texts compare with ASCII letters folded to lower case.
int MbcsCompareNoCase(std::string_view a, std::string_view b, LeadByteTest isLead);
