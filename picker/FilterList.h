#pragma once

#include <pathpicker/framework/MbcsText.h>

#include <optional>
#include <string>
#include <string_view>

// A file dialog's filter written in the bar form, "Text files (*.txt)|*.txt|All files|*.*||",
// turned into the system's form: each description and pattern ended by a NUL, one more NUL
// after the last pair. The bar form is one string, so nothing past its NUL is ever read.
namespace pathpicker::picker
{
inline constexpr char kFilterBar = '|';

// Whether the filter's first string, up to its NUL, holds a bar: such a filter is read in the
// bar form. A bar in the 8-bit form is one only as a whole character, never a second byte.
bool HoldsFilterBar(std::string_view firstString, LeadByteTest isLeadByte);
bool HoldsFilterBar(std::wstring_view firstString);

// The pairs of the bar form in the system's form, the final NUL included. The list ends at
// "||", at a final "|" or at the text's end. None for text that is no such list: no pair, a
// description without its pattern (or with an empty one), or anything after the list's end.
std::optional<std::string> NulFormFilter(std::string_view barForm, LeadByteTest isLeadByte);
std::optional<std::wstring> NulFormFilter(std::wstring_view barForm);
} // namespace pathpicker::picker
