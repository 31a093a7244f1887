#include "framework/ShellTarget.h"

#include <vector>

bool IsUrl(std::string_view target)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2 || !isLetter(target[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
    {
        const char c = target[i];
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

namespace
{
void AppendPercentEncoded(std::string& out, std::string_view bytes)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes)
    {
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

std::string EncodeUrl(std::string_view url, LeadByteTest isLeadByte)
{
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < url.size();)
    {
        const bool twoBytes = isLeadByte(static_cast<unsigned char>(url[i])) && i + 1 < url.size();
        const std::size_t n = twoBytes ? 2 : 1;
        characters.push_back(url.substr(i, n));
        i += n;
    }
    // Backslashes before the handler's closing quote would escape it.
    std::size_t tail = characters.size();
    while (tail > 0)
    {
        const std::string_view c = characters[tail - 1];
        const bool partial = tail == characters.size() && c.size() == 1 &&
                             isLeadByte(static_cast<unsigned char>(c[0]));
        if (c.back() != '\\' && !partial)
            break;
        --tail;
    }
    std::string out;
    for (std::size_t k = 0; k < characters.size(); ++k)
    {
        const std::string_view c = characters[k];
        if (k >= tail || c.find('"') != std::string_view::npos)
            AppendPercentEncoded(out, c);
        else
            out += c;
    }
    return out;
}
} // namespace

std::optional<std::string> HandlerTarget(std::string_view target, LeadByteTest isLeadByte)
{
    if (!target.empty() && target.front() == '-')
        return std::nullopt;
    if (IsUrl(target))
        return EncodeUrl(target, isLeadByte);
    if (target.find('"') != std::string_view::npos)
        return std::nullopt;
    std::string out(target);
    if (!out.empty() && out.back() == '\\')
        out += '.';
    return out;
}
