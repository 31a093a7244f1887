/*
 * Lays chosen paths out as a file dialog's buffer text, and splits a NUL-separated filter into
 * pairs. Every path is checked before any is written; a single path is stored whole with its
 * offsets, while several become the first path's folder followed by names. A name is shortened
 * only when the path walk would join it back into the identical path, so both sides must agree on
 * separators and full paths.
 */
#include <pathpicker/picker/DialogAnswer.h>

#include <pathpicker/picker/PathListWalk.h>

namespace pathpicker::picker
{
namespace
{
std::size_t LastSeparator(std::wstring_view path)
{
    return path.find_last_of(L"\\/");
}

bool CanLayOut(std::wstring_view path)
{
    if (path.empty() || path.find(L'\0') != std::wstring_view::npos || !IsFullPath(path))
        return false;
    const std::size_t separator = LastSeparator(path);
    // A bare root fails here: "C:\" has its separator at 2 and a size of 3, so no name follows.
    return separator != std::wstring_view::npos && separator + 1 < path.size();
}

// The folder a path's name lies in, as the walk joins it back: a drive's root keeps its
// separator.
std::wstring_view DirectoryOf(std::wstring_view path)
{
    const std::size_t separator = LastSeparator(path);
    // "C:\a.txt" has its last separator at 2 and gives "C:\"; "C:\Data\a.txt" has it at 7 and
    // gives "C:\Data".
    const bool root = separator == 2 && path[1] == L':';
    return path.substr(0, root ? separator + 1 : separator);
}

// The path's name relative to the directory, when the walk joins the two back into the path.
std::optional<std::wstring_view> NameIn(std::wstring_view directory, std::wstring_view path)
{
    if (path.size() <= directory.size() || path.substr(0, directory.size()) != directory)
        return std::nullopt;
    std::wstring_view rest = path.substr(directory.size());
    if (NeedsSeparator(directory))
    {
        // A shared prefix is not enough: with "C:\Data", the path "C:\Database\x" leaves "base\x"
        // and stays a full path in the list.
        if (rest.front() != L'\\')
            return std::nullopt;
        rest.remove_prefix(1);
    }
    // The walk drops the directory before a name that is itself a full path, so such a rest could
    // not be joined back.
    if (rest.empty() || IsFullPath(rest))
        return std::nullopt;
    return rest;
}

void SetSinglePath(DialogAnswer& answer, std::wstring_view path)
{
    answer.list.assign(path);
    answer.list += L'\0';
    const std::size_t nameAt = LastSeparator(path) + 1;
    answer.fileOffset = nameAt;
    // A dot in a folder does not count: in "C:\v1.2\readme" the dot is at 5 and the name starts at
    // 8, so the extension offset is 0.
    const std::size_t dot = path.rfind(L'.');
    answer.fileExtension = dot != std::wstring_view::npos && dot >= nameAt ? dot + 1 : 0;
    answer.fileTitle.assign(path.substr(nameAt));
}
} // namespace

std::optional<DialogAnswer> ChosenPaths(const std::vector<std::wstring>& paths, std::uint32_t flags)
{
    if (paths.empty())
        return std::nullopt;
    for (const std::wstring& path : paths)
    {
        if (!CanLayOut(path))
            return std::nullopt;
    }
    DialogAnswer answer;
    answer.outcome = AnswerOutcome::Chosen;
    answer.result = kResultOk;
    answer.flags = flags;
    const bool list = (flags & kAllowMultiSelectFlag) != 0;
    if (!list && paths.size() > 1)
        return std::nullopt;
    if (paths.size() == 1)
    {
        SetSinglePath(answer, paths.front());
        // A list's form with one path: the walk reads its end from the second NUL.
        if (list)
            answer.list += L'\0';
        return answer;
    }
    // Without this flag the walk would split the list at spaces, which names may contain.
    answer.flags |= kExplorerFlag;
    const std::wstring_view directory = DirectoryOf(paths.front());
    answer.list.assign(directory);
    answer.list += L'\0';
    answer.fileOffset = answer.list.size();
    for (const std::wstring& path : paths)
    {
        const std::optional<std::wstring_view> name = NameIn(directory, path);
        answer.list += name ? *name : std::wstring_view(path);
        answer.list += L'\0';
    }
    answer.list += L'\0';
    return answer;
}

bool IsPickedFolderPath(std::wstring_view path)
{
    if (path.empty() || path.find(L'\0') != std::wstring_view::npos || !IsFullPath(path))
        return false;
    const bool driveRoot = path.size() == 3 && path[1] == L':';
    return driveRoot || LastSeparator(path) + 1 < path.size();
}

std::optional<std::vector<FilterPair>> FilterPairs(std::wstring_view nulForm)
{
    std::vector<FilterPair> pairs;
    std::size_t at = 0;
    const auto piece = [&]
    {
        // A last piece without a NUL runs to the text's end; the position then lies past the end,
        // and the next call yields an empty piece.
        const std::size_t end = std::min(nulForm.find(L'\0', at), nulForm.size());
        const std::wstring_view text = at < nulForm.size() ? nulForm.substr(at, end - at) : L"";
        at = end + 1;
        return text;
    };
    for (;;)
    {
        const std::wstring_view description = piece();
        if (description.empty())
            return pairs;
        const std::wstring_view pattern = piece();
        if (pattern.empty())
            return std::nullopt;
        pairs.push_back({std::wstring(description), std::wstring(pattern)});
    }
}
} // namespace pathpicker::picker
