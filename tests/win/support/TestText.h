#pragma once

// Text between a test and the classes in the build's character form. A test writes its text
// as UTF-8 (plain ASCII in most); in the 8-bit form the bytes go to the classes as they are,
// in the wide form they are read as UTF-8. What the classes give back comes out the same way.

#include <windows.h>

#include <string>
#include <string_view>

using TestString = std::basic_string<TCHAR>;

TestString ToText(std::string_view utf8);
std::string FromText(std::basic_string_view<TCHAR> text);
// Up to the first NUL of a buffer of the build's characters.
std::string FromText(const TCHAR* text);
// Wide text, as the W calls read it in either form, in UTF-8, and back.
std::string FromWide(std::wstring_view text);
std::wstring ToWide(std::string_view utf8);
