#include "framework/MnemonicText.h"

namespace
{
// Where the first marked character starts, or the caption's length.
std::size_t FirstMnemonic(std::string_view caption, LeadByteTest isLead)
{
    for (std::size_t i = 0; i < caption.size(); i += MbcsCharLength(caption, i, isLead))
    {
        if (caption[i] != '&')
            continue;
        if (i + 1 < caption.size() && caption[i + 1] == '&')
        {
            ++i;
            continue;
        }
        return i + 1;
    }
    return caption.size();
}
} // namespace

std::string TextWithoutMnemonic(std::string_view caption, LeadByteTest isLead)
{
    std::string text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size();)
    {
        const std::size_t n = MbcsCharLength(caption, i, isLead);
        if (caption[i] == '&')
        {
            const bool doubled = i + 1 < caption.size() && caption[i + 1] == '&';
            if (doubled)
                text += '&';
            i += doubled ? 2 : 1;
            continue;
        }
        text.append(caption.substr(i, n));
        i += n;
    }
    return text;
}

std::string MnemonicShortcut(std::string_view caption, LeadByteTest isLead)
{
    const std::size_t at = FirstMnemonic(caption, isLead);
    if (at >= caption.size())
        return {};
    std::string key(caption.substr(at, MbcsCharLength(caption, at, isLead)));
    MbcsMakeUpper(key, isLead);
    return "Alt+" + key;
}
