/*
 * Reads the ampersands of a caption in two ways: to give the text without its marks, and to name
 * the Alt shortcut. Both walks go character by character with MbcsCharLength and treat a doubled
 * ampersand as a literal one. The shortcut is built from the position FirstMnemonic finds.
 */
#include <pathpicker/framework/MnemonicText.h>

namespace pathpicker
{
namespace
{
// Where the first marked character starts, or the caption's length.
template <class C> std::size_t FirstMnemonic(std::basic_string_view<C> caption, LeadByteTest isLead)
{
    for (std::size_t i = 0; i < caption.size(); i += MbcsCharLength(caption, i, isLead))
    {
        if (caption[i] != '&')
            continue;
        if (i + 1 < caption.size() && caption[i + 1] == '&')
        {
            // Moves to the second ampersand, and the loop's own step then passes it. In "A && &B"
            // the pair at 2 and 3 is skipped and the mark at 5 gives 6.
            ++i;
            continue;
        }
        // For an ampersand at the very end this equals caption.size(), the same answer as no mark.
        return i + 1;
    }
    return caption.size();
}

template <class C>
std::basic_string<C> WithoutMnemonic(std::basic_string_view<C> caption, LeadByteTest isLead)
{
    std::basic_string<C> text;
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

template <class C>
std::basic_string<C> Shortcut(std::basic_string_view<C> caption, LeadByteTest isLead)
{
    const std::size_t at = FirstMnemonic(caption, isLead);
    if (at >= caption.size())
        return {};
    // Takes the whole marked character, so a double-byte one is not cut in half; MbcsMakeUpper
    // leaves it unchanged.
    std::basic_string<C> key(caption.substr(at, MbcsCharLength(caption, at, isLead)));
    MbcsMakeUpper(key, isLead);
    const C alt[] = {'A', 'l', 't', '+', '\0'};
    return alt + key;
}
} // namespace

std::string TextWithoutMnemonic(std::string_view caption, LeadByteTest isLead)
{
    return WithoutMnemonic(caption, isLead);
}

std::wstring TextWithoutMnemonic(std::wstring_view caption, LeadByteTest isLead)
{
    return WithoutMnemonic(caption, isLead);
}

std::string MnemonicShortcut(std::string_view caption, LeadByteTest isLead)
{
    return Shortcut(caption, isLead);
}

std::wstring MnemonicShortcut(std::wstring_view caption, LeadByteTest isLead)
{
    return Shortcut(caption, isLead);
}

} // namespace pathpicker
