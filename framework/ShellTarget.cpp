/*
 * Decides whether a target may be handed to a registered handler and rewrites it so that it stays
 * inside one quoted argument. Handed refuses a leading '-' first, then sends a URL through
 * EncodeUrl, and treats anything else as a file name. The two branches differ because a URL can
 * carry a percent-encoded character, while a file name has to keep its spelling.
 */
#include <pathpicker/framework/ShellTarget.h>

#include <vector>

namespace pathpicker
{
namespace
{
template <class C> bool IsUrlText(std::basic_string_view<C> target)
{
    const auto isLetter = [](C c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](C c) { return c >= '0' && c <= '9'; };
    const std::size_t colon = target.find(':');
    // A colon at index 1 is a drive letter: "C:\x" stops here, while "mailto:a" has its colon at 6
    // and goes on to the check of the scheme's characters.
    if (colon == std::basic_string_view<C>::npos || colon < 2 || !isLetter(target[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
    {
        const C c = target[i];
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// Only ASCII is ever encoded in wide text ('"' and '\'), so each unit is one byte there.
template <class C>
void AppendPercentEncoded(std::basic_string<C>& out, std::basic_string_view<C> units)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const C c : units)
    {
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

template <class C> bool IsLead(C c, LeadByteTest isLeadByte)
{
    if constexpr (sizeof(C) == 1)
        return isLeadByte(static_cast<unsigned char>(c));
    return false;
}

template <class C>
std::basic_string<C> EncodeUrl(std::basic_string_view<C> url, LeadByteTest isLeadByte)
{
    using View = std::basic_string_view<C>;
    // Split into whole characters first, because the walk from the end below could not otherwise
    // tell a trail byte from a lead byte.
    std::vector<View> characters;
    for (std::size_t i = 0; i < url.size();)
    {
        const bool twoBytes = IsLead(url[i], isLeadByte) && i + 1 < url.size();
        const std::size_t n = twoBytes ? 2 : 1;
        characters.push_back(url.substr(i, n));
        i += n;
    }
    // Backslashes before the handler's closing quote would escape it.
    std::size_t tail = characters.size();
    while (tail > 0)
    {
        const View c = characters[tail - 1];
        // Only the last character can be a lead byte without its second. Left raw, it would pair
        // with the closing quote.
        const bool partial = tail == characters.size() && c.size() == 1 && IsLead(c[0], isLeadByte);
        if (c.back() != '\\' && !partial)
            break;
        --tail;
    }
    std::basic_string<C> out;
    for (std::size_t k = 0; k < characters.size(); ++k)
    {
        const View c = characters[k];
        if (k >= tail || c.find('"') != View::npos)
            AppendPercentEncoded(out, c);
        else
            out += c;
    }
    return out;
}

template <class C>
std::optional<std::basic_string<C>> Handed(std::basic_string_view<C> target,
                                           LeadByteTest isLeadByte)
{
    if (!target.empty() && target.front() == '-')
        return std::nullopt;
    if (IsUrlText(target))
        return EncodeUrl(target, isLeadByte);
    if (target.find('"') != std::basic_string_view<C>::npos)
        return std::nullopt;
    std::basic_string<C> out(target);
    // "C:\dir\" becomes "C:\dir\.", which keeps the backslash away from the closing quote. An
    // empty target passes through as an empty string, not as a refusal.
    if (!out.empty() && out.back() == '\\')
        out += '.';
    return out;
}
} // namespace

bool IsUrl(std::string_view target)
{
    return IsUrlText(target);
}

bool IsUrl(std::wstring_view target)
{
    return IsUrlText(target);
}

std::optional<std::string> HandlerTarget(std::string_view target, LeadByteTest isLeadByte)
{
    return Handed(target, isLeadByte);
}

std::optional<std::wstring> HandlerTarget(std::wstring_view target, LeadByteTest isLeadByte)
{
    return Handed(target, isLeadByte);
}

} // namespace pathpicker
