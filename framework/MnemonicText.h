#pragma once

// A caption's mnemonic as the dialog manager reads it: a single ampersand marks the
// character after it, a doubled one stands for one ampersand.

#include <pathpicker/framework/MbcsText.h>

#include <string>
#include <string_view>

namespace pathpicker
{
// The caption as it reads, ampersands that mark a mnemonic removed ("&&" gives "&"; a lone
// ampersand at the end is dropped).
std::string TextWithoutMnemonic(std::string_view caption, LeadByteTest isLead);
std::wstring TextWithoutMnemonic(std::wstring_view caption, LeadByteTest isLead);

// "Alt+" and the first marked character, an ASCII letter in upper case; empty without one.
std::string MnemonicShortcut(std::string_view caption, LeadByteTest isLead);
std::wstring MnemonicShortcut(std::wstring_view caption, LeadByteTest isLead);

} // namespace pathpicker
