/*
 * Turns a bar-separated filter into the NUL-separated form. One template serves both character
 * widths: it splits the text at each bar, copies the fields two by two until an empty description,
 * then checks that nothing but the list's end is left.
 */
#include <pathpicker/picker/FilterList.h>

#include <vector>

namespace pathpicker::picker
{
namespace
{
// Lets wide text share the template, since no wide unit takes the next one with it.
bool NoLeadBytes(unsigned char)
{
    return false;
}

template <typename Char>
std::optional<std::basic_string<Char>> PairsInNulForm(std::basic_string_view<Char> text,
                                                      LeadByteTest isLeadByte)
{
    std::vector<std::basic_string_view<Char>> fields;
    for (std::size_t start = 0;;)
    {
        const std::size_t bar = MbcsFindChar(text, Char(kFilterBar), start, isLeadByte);
        if (bar == kMbcsNotFound)
        {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, bar - start));
        // After a final bar this equals the text's size, which adds one empty field.
        start = bar + 1;
    }

    std::basic_string<Char> list;
    std::size_t i = 0;
    for (; i < fields.size() && !fields[i].empty(); i += 2)
    {
        if (i + 1 == fields.size() || fields[i + 1].empty())
            return std::nullopt;
        list.append(fields[i]).push_back(Char{});
        list.append(fields[i + 1]).push_back(Char{});
    }
    if (list.empty())
        return std::nullopt;
    // What is left is the end: nothing, "|" (one empty field) or "||" (two).
    const std::size_t left = fields.size() - i;
    // "A|*.a||" leaves two empty fields and passes; "A|*.a||B" leaves an empty one and "B", and is
    // refused.
    if (left > 2 || (left == 2 && !fields[i + 1].empty()))
        return std::nullopt;
    list.push_back(Char{});
    return list;
}
} // namespace

bool HoldsFilterBar(std::string_view firstString, LeadByteTest isLeadByte)
{
    return MbcsFindChar(firstString, kFilterBar, 0, isLeadByte) != kMbcsNotFound;
}

bool HoldsFilterBar(std::wstring_view firstString)
{
    return firstString.find(wchar_t(kFilterBar)) != std::wstring_view::npos;
}

std::optional<std::string> NulFormFilter(std::string_view barForm, LeadByteTest isLeadByte)
{
    return PairsInNulForm(barForm, isLeadByte);
}

std::optional<std::wstring> NulFormFilter(std::wstring_view barForm)
{
    return PairsInNulForm(barForm, NoLeadBytes);
}
} // namespace pathpicker::picker
