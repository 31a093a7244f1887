// The length the Open dialog writes for a name box's text, checked against lists built from
// their names. Input: the folder's length (2 bytes), the default extension's length (1 byte),
// a separator selector (1 byte), then names split at byte 0xFF (no quotes in a name); the
// same bytes, read as the name box's own text, are checked once more as they stand.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include <pathpicker/picker/SelectionBound.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

std::wstring Widen(std::string_view bytes)
{
    std::wstring wide;
    for (const unsigned char byte : bytes)
        wide += byte == '"' ? L'\'' : static_cast<wchar_t>(byte);
    return wide;
}

// The list as the dialog writes it: the folder and its NUL, each name and its NUL, a NUL.
std::size_t WrittenList(std::size_t folder, const std::vector<std::wstring>& names)
{
    std::size_t length = folder + 1 + 1;
    for (const std::wstring& name : names)
        length += name.size() + 1;
    return length;
}

void CheckQuotedList(std::size_t folder, std::size_t defExt, std::uint8_t separators,
                     const std::vector<std::wstring>& names)
{
    std::wstring nameBox;
    const std::wstring gap(separators % 4, L' ');
    for (const std::wstring& name : names)
        nameBox += gap + L"\"" + name + L"\"";
    const std::size_t length = picker::SelectionListLength(folder, nameBox, defExt);
    RequireEqual(picker::SelectionNameCount(nameBox), names.size(), "each quoted name is counted");
    if (names.size() == 1)
    {
        const std::size_t single = folder + 1 + names[0].size() + 1;
        if (defExt == 0)
            RequireEqual(length, single, "one quoted name: folder, backslash, name and NUL");
        Require(length >= single, "one name is never counted short");
        Require(length <= single + defExt + 1, "one name gains at most the extension");
        return;
    }
    const std::size_t written = WrittenList(folder, names);
    if (defExt == 0)
        RequireEqual(length, written, "a quoted list is counted exactly");
    const bool noDots =
        std::all_of(names.begin(), names.end(),
                    [](const std::wstring& name) { return name.find(L'.') == std::wstring::npos; });
    if (noDots)
        RequireEqual(length, written + names.size() * (defExt == 0 ? 0 : defExt + 1),
                     "each name without a dot gains the dot and the extension");
    Require(length >= written, "a quoted list is never counted short");
    Require(length <= written + names.size() * (defExt + 1),
            "each name gains at most the extension");
}

void CheckAnyText(std::size_t folder, std::size_t defExt, std::wstring_view nameBox)
{
    const std::size_t length = picker::SelectionListLength(folder, nameBox, defExt);
    RequireEqual(picker::SelectionNameCount(nameBox) == 0, length == 0,
                 "no name counted exactly when nothing is written");
    if (nameBox.empty())
    {
        RequireEqual(length, 0, "an empty name box writes nothing");
        return;
    }
    // Every name written comes from the text, and each costs at least one character of it
    // beyond its own: a quote, or the one unquoted name's place of its NUL.
    std::size_t names = 0;
    for (const wchar_t c : nameBox)
        names += c == L'"' ? 1 : 0;
    const std::size_t most = folder + 1 + nameBox.size() + 1 + (names / 2 + 1) * (defExt + 1) + 1;
    Require(length <= most, "never more than the text, its names' extensions and the NULs");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::size_t folder = in.U16();
    const std::size_t defExt = in.U8() % 8;
    const std::uint8_t separators = in.U8();
    const std::string_view rest = in.Bytes(in.Remaining());

    std::vector<std::wstring> names;
    fuzz::FuzzInput fields(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    while (fields.Remaining() > 0)
        names.push_back(Widen(fields.Field()));
    if (!names.empty())
        CheckQuotedList(folder, defExt, separators, names);

    std::wstring raw;
    for (const unsigned char byte : rest)
        raw += static_cast<wchar_t>(byte);
    CheckAnyText(folder, defExt, raw);
    return 0;
}
