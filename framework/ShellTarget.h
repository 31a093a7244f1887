#pragma once

// What a program started for a target (a URL or a file name) through the shell may be given:
// a handler is registered as "program" "%1", so whatever the target holds lands inside that
// quoted argument.

#include <optional>
#include <string>
#include <string_view>

#include <pathpicker/framework/MbcsText.h>

namespace pathpicker
{
// A scheme (a letter, then letters, digits, '+', '-' or '.') of two characters or more, and a
// colon: "C:\x" is a drive, not a URL.
bool IsUrl(std::string_view target);
bool IsUrl(std::wstring_view target);

// The target as the shell and the fallback are given it, such that a handler registered as
// "program" "%1" gets it as one argument that no program takes for an option: in a URL each
// double quote, and the characters at its end whose last byte is a backslash (or a lead byte
// left without its second), are percent-encoded; a file name or other target that ends in a
// backslash gets a '.' (the same folder). Empty, so that nothing is started, when the target
// begins with '-', or is no URL and holds a double quote (no file name can). Wide text has no
// lead bytes.
std::optional<std::string> HandlerTarget(std::string_view target, LeadByteTest isLeadByte);
std::optional<std::wstring> HandlerTarget(std::wstring_view target, LeadByteTest isLeadByte);

} // namespace pathpicker
