// The chosen paths laid out as the file dialogs' list, a picked folder's path judged, and a
// filter's pairs read. Input: the
// flags (1 byte: bit 0 the multiple selection), then fields split at byte 0xFF, each a path
// whose bytes are wide units; a byte 0xFE stands for a unit past the single-byte range. The
// same fields, joined with NULs, are read as a filter.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include <pathpicker/picker/DialogAnswer.h>
#include <pathpicker/picker/PathListWalk.h>

#include <string>
#include <string_view>
#include <vector>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

std::wstring Units(std::string_view bytes)
{
    std::wstring wide;
    for (const unsigned char byte : bytes)
        wide += byte == 0xFE ? L'\x3B1' : static_cast<wchar_t>(byte);
    return wide;
}

// What the walk could give back, judged apart from the rule's own code.
bool LaysOut(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return !path.empty() && path.find(L'\0') == std::wstring::npos && picker::IsFullPath(path) &&
           separator != std::wstring::npos && separator + 1 < path.size();
}

void CheckLayout(const std::vector<std::wstring>& paths, std::uint32_t flags)
{
    for (const std::wstring& path : paths)
    {
        const bool driveRoot = path.size() == 3 && path[1] == L':' && picker::IsFullPath(path);
        Require(picker::IsPickedFolderPath(path) == (LaysOut(path) || driveRoot),
                "a picked folder's path is taken where it names a folder");
    }
    const auto answer = picker::ChosenPaths(paths, flags);
    const bool multiple = (flags & picker::kAllowMultiSelectFlag) != 0;
    bool all = !paths.empty() && (multiple || paths.size() == 1);
    for (const std::wstring& path : paths)
        all = all && LaysOut(path);
    Require(answer.has_value() == all, "refused exactly the paths the walk could not give back");
    if (!answer)
        return;
    Require(picker::AnswerEndsInside(answer->list, answer->flags), "the list ends inside itself");
    Require(answer->fileOffset > 0 && answer->fileOffset < answer->list.size(),
            "the first name lies inside the list");
    Require(answer->fileExtension == 0 || (answer->fileExtension > answer->fileOffset &&
                                           answer->list[answer->fileExtension - 1] == L'.'),
            "an extension follows a dot in the name");
    std::vector<std::wstring> walked;
    std::optional<std::size_t> at = 0;
    while (at && walked.size() <= paths.size())
    {
        picker::WidePathStep step = picker::NextPathName(answer->list, answer->flags, *at);
        walked.push_back(std::move(step.path));
        at = step.next;
    }
    RequireEqual(static_cast<std::int64_t>(walked.size()), static_cast<std::int64_t>(paths.size()),
                 "the walk gives one path per path chosen");
    Require(walked == paths, "the walk gives back each path, in order");
}

void CheckFilter(const std::wstring& list)
{
    const auto pairs = picker::FilterPairs(list);
    // Rebuilt in the system's form, the pairs are the list up to its empty string.
    std::wstring rebuilt;
    for (const auto& pair : pairs.value_or(std::vector<picker::FilterPair>{}))
    {
        Require(!pair.description.empty() && !pair.pattern.empty(), "no piece is empty");
        rebuilt += pair.description + L'\0' + pair.pattern + L'\0';
    }
    if (!pairs)
        return;
    Require(list.substr(0, rebuilt.size()) == rebuilt, "the pairs are the list's own pieces");
    Require(rebuilt.size() >= list.size() || list[rebuilt.size()] == L'\0',
            "the pairs end at the list's empty string or its end");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::uint32_t flags =
        picker::kExplorerFlag | ((in.U8() & 1) != 0 ? picker::kAllowMultiSelectFlag : 0);
    std::vector<std::wstring> paths;
    std::wstring list;
    while (in.Remaining() > 0)
    {
        paths.push_back(Units(in.Field()));
        list += paths.back() + L'\0';
    }
    CheckLayout(paths, flags);
    CheckFilter(list);
    return 0;
}
