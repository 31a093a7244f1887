/*
 * Converts text between UTF-8 and the build's or the wide characters, with the path chosen at
 * compile time. ToText and ToWide go through Read, which copies or widens by character size.
 * FromText goes through Convert, whose wide overload ends in FromWide.
 */
#include "tests/win/support/TestText.h"

namespace
{
// A build calls one Convert overload, since TCHAR is one type; the attribute silences the warning
// about the other.
[[maybe_unused]] std::string Convert(std::string_view text)
{
    return std::string(text);
}

[[maybe_unused]] std::string Convert(std::wstring_view text)
{
    return FromWide(text);
}

template <class C> std::basic_string<C> Read(std::string_view utf8)
{
    if constexpr (sizeof(C) == 1)
        return std::basic_string<C>(utf8);
    else
    {
        const int len = static_cast<int>(utf8.size());
        const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), len, nullptr, 0);
        std::basic_string<C> out(static_cast<std::size_t>(n), C{});
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), len, out.data(), n);
        return out;
    }
}
} // namespace

TestString ToText(std::string_view utf8)
{
    return Read<TCHAR>(utf8);
}

std::string FromText(std::basic_string_view<TCHAR> text)
{
    return Convert(text);
}

std::string FromText(const TCHAR* text)
{
    // A view cannot be built from null, so null becomes an empty string here.
    return text != nullptr ? Convert(std::basic_string_view<TCHAR>(text)) : std::string();
}

std::wstring ToWide(std::string_view utf8)
{
    return Read<wchar_t>(utf8);
}

std::string FromWide(std::wstring_view text)
{
    const int len = static_cast<int>(text.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), len, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), len, out.data(), n, nullptr, nullptr);
    return out;
}
