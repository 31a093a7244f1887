#include <pathpicker/picker/SelectionBound.h>

namespace pathpicker::picker
{
namespace
{
constexpr auto npos = std::wstring_view::npos;

// What a name may gain from the default extension: nothing when its last piece has a dot.
std::size_t ExtensionRoom(std::wstring_view name, std::size_t defExtLength)
{
    if (defExtLength == 0)
        return 0;
    const std::size_t piece = name.find_last_of(L"\\/");
    const std::wstring_view last = piece == npos ? name : name.substr(piece + 1);
    return last.find(L'.') == npos ? defExtLength + 1 : 0;
}

// When any quote is in the text only quoted names count (a quote left open runs to the end),
// else the whole text is one name.
template <typename Visit> void ForEachName(std::wstring_view nameBox, Visit visit)
{
    if (nameBox.find(L'"') == npos && !nameBox.empty())
        visit(nameBox);
    for (std::size_t open = nameBox.find(L'"'); open != npos;)
    {
        const std::size_t close = nameBox.find(L'"', open + 1);
        visit(nameBox.substr(open + 1, close == npos ? npos : close - open - 1));
        open = close == npos ? npos : nameBox.find(L'"', close + 1);
    }
}
} // namespace

std::size_t SelectionListLength(std::size_t folderLength, std::wstring_view nameBox,
                                std::size_t defExtLength)
{
    std::size_t names = 0;
    std::size_t listed = 0;
    std::size_t lastName = 0;
    ForEachName(nameBox,
                [&](std::wstring_view name)
                {
                    ++names;
                    lastName = name.size() + ExtensionRoom(name, defExtLength);
                    listed += lastName + 1;
                });
    if (names == 0)
        return 0;
    return folderLength + 1 + (names == 1 ? lastName : listed) + 1;
}

std::size_t SelectionNameCount(std::wstring_view nameBox)
{
    std::size_t names = 0;
    ForEachName(nameBox, [&](std::wstring_view) { ++names; });
    return names;
}
} // namespace pathpicker::picker
