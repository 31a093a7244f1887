#pragma once

#include "fuzz/FuzzInput.h"

#include <string_view>
#include <vector>

namespace fuzz
{
enum class LeadBytes
{
    None,     // a single-byte code page
    Japanese, // the lead ranges of code page 932
    High,     // every byte from 0x80 on, the widest real range
    Any,      // any set of bytes from 0x80 on, taken from the input
};

// Picks the lead-byte set for this input; IsLeadByte then answers by it.
LeadBytes ChooseLeadBytes(FuzzInput& in);
bool IsLeadByte(unsigned char byte);
// Where characters begin, by this input's set: a lead byte with a byte after it makes one
// character of two. One entry more than the text, for its end.
std::vector<bool> CharacterStarts(std::string_view text);
} // namespace fuzz
