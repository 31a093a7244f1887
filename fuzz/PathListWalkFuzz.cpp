// The multiple-selection walk over any buffer, any flags and any position, in both character
// forms. Input: lead-byte set, flags (4 bytes), a position selector (4 bytes), then the
// buffer.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLeadBytes.h"
#include <pathpicker/picker/PathListWalk.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

struct Walk
{
    std::vector<std::string> paths;
};

// Every step must land on a name inside the buffer, strictly past where it began; that
// alone bounds a walk by the buffer's length.
template <typename Char>
void CheckStep(std::basic_string_view<Char> buffer, std::size_t from,
               const picker::BasicPathStep<Char>& step)
{
    Require(step.path.find(Char(0)) == step.path.npos, "a path holds no NUL");
    if (!step.next)
        return;
    Require(*step.next > from, "the position advances");
    Require(*step.next < buffer.size(), "the position stays inside the buffer");
    Require(buffer[*step.next] != Char(0), "the position is at a name");
}

Walk WalkFromStart(std::string_view buffer, std::uint32_t flags, LeadByteTest lead)
{
    Walk walk;
    std::size_t position = 0;
    for (;;)
    {
        const picker::PathStep step = picker::NextPathName(buffer, flags, position, lead);
        CheckStep(buffer, position, step);
        walk.paths.push_back(step.path);
        if (!step.next)
            return walk;
        position = *step.next;
    }
}

bool NoLeadBytes(unsigned char)
{
    return false;
}

std::wstring Widen(std::string_view bytes)
{
    std::wstring wide;
    for (char c : bytes)
        wide += wchar_t(static_cast<unsigned char>(c));
    return wide;
}

// The wide form is the 8-bit walk of a single-byte code page, unit for byte.
void CheckWideWalk(std::string_view buffer, std::uint32_t flags)
{
    const std::wstring wide = Widen(buffer);
    const std::wstring_view view(wide);
    const Walk narrow = WalkFromStart(buffer, flags, NoLeadBytes);
    std::size_t position = 0;
    for (const std::string& expected : narrow.paths)
    {
        const picker::WidePathStep step = picker::NextPathName(view, flags, position);
        CheckStep(view, position, step);
        Require(step.path == Widen(expected), "the wide path is the single-byte path");
        if (!step.next)
            return;
        position = *step.next;
    }
    Require(false, "the wide walk ends where the single-byte walk does");
}

std::string_view FirstString(std::string_view buffer)
{
    return buffer.substr(0, buffer.find('\0'));
}

// NUL is never part of a two-byte character, so an explorer list splits at NUL bytes.
std::vector<std::string_view> ExplorerNames(std::string_view buffer)
{
    std::vector<std::string_view> names;
    std::size_t at = FirstString(buffer).size() + 1;
    while (at < buffer.size() && buffer[at] != '\0')
    {
        const std::size_t end = std::min(buffer.find('\0', at), buffer.size());
        names.push_back(buffer.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// Single-byte text only: the directory and the names between spaces of an old-style list.
std::vector<std::string_view> OldStyleNames(std::string_view list, std::string_view& directory)
{
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (;;)
    {
        const std::size_t space = list.find(' ', at);
        parts.push_back(list.substr(at, space == std::string_view::npos ? space : space - at));
        if (space == std::string_view::npos)
            break;
        at = space + 1;
    }
    directory = parts.front();
    parts.erase(parts.begin());
    // A space before the terminator ends the list without one more name.
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    return parts;
}

// Its last whole-character backslash or, when it has none, its last slash is its last
// character; a second byte 0x5C or 0x2F is no separator.
bool EndsInItsSeparator(std::string_view directory)
{
    const std::vector<bool> starts = fuzz::CharacterStarts(directory);
    std::size_t lastBackslash = std::string_view::npos, lastSlash = std::string_view::npos;
    for (std::size_t i = 0; i < directory.size(); ++i)
    {
        if (starts[i] && directory[i] == '\\')
            lastBackslash = i;
        if (starts[i] && directory[i] == '/')
            lastSlash = i;
    }
    const std::size_t separator =
        lastBackslash != std::string_view::npos ? lastBackslash : lastSlash;
    return separator != std::string_view::npos && separator + 1 == directory.size();
}

void CheckJoined(std::string_view path, std::string_view directory, std::string_view name)
{
    if (picker::IsFullPath(name))
    {
        RequireEqual(std::string(path), std::string(name), "a full path comes back as it is");
        return;
    }
    Require(path.starts_with(directory), "a path starts with its directory");
    Require(path.ends_with(name), "a path ends with its name");
    const std::size_t joint = path.size() - directory.size() - name.size();
    Require(joint <= 1, "at most one backslash joins directory and name");
    if (joint == 1)
        Require(path[directory.size()] == '\\', "the joint is a backslash");
    RequireEqual(joint == 0, EndsInItsSeparator(directory),
                 "joined directly exactly when the directory ends in its separator");
}

void CheckWalk(const Walk& walk, std::string_view buffer, std::uint32_t flags, bool singleByte)
{
    const std::string_view first = FirstString(buffer);
    const bool explorer = (flags & picker::kExplorerFlag) != 0;
    const bool multiple = (flags & picker::kAllowMultiSelectFlag) != 0;
    std::string_view directory = first;
    std::vector<std::string_view> names;
    if (multiple && explorer)
        names = ExplorerNames(buffer);
    else if (multiple && singleByte && first.find(' ') != std::string_view::npos)
        names = OldStyleNames(first, directory);
    else if (multiple)
        return; // names after a NUL, or spaces that may be second bytes: the steps' checks only
    if (names.empty())
    {
        RequireEqual(std::int64_t(walk.paths.size()), 1, "paths of a single selection");
        RequireEqual(walk.paths.front(), first, "a single selection is the first string");
        return;
    }
    RequireEqual(std::int64_t(walk.paths.size()), std::int64_t(names.size()), "paths of a list");
    for (std::size_t i = 0; i < names.size(); ++i)
        CheckJoined(walk.paths[i], directory, names[i]);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const bool singleByte = fuzz::ChooseLeadBytes(in) == fuzz::LeadBytes::None;
    const LeadByteTest lead = fuzz::IsLeadByte;
    const std::uint32_t flags = in.U32();
    const std::uint32_t positionPick = in.U32();
    const std::string_view buffer = in.Bytes(in.Remaining());

    const Walk walk = WalkFromStart(buffer, flags, lead);
    CheckWalk(walk, buffer, flags, singleByte);
    if (singleByte)
        RequireEqual(picker::AnswerPathCount(Widen(buffer), flags),
                     buffer.empty() || buffer[0] == '\0' ? 0 : std::int64_t(walk.paths.size()),
                     "the count is the walk's paths, none for an empty answer");

    // Any other position a caller may hand in, also past the end of the buffer.
    const std::size_t position = positionPick % (buffer.size() + 8);
    if (position != 0)
        CheckStep(buffer, position, picker::NextPathName(buffer, flags, position, lead));
    // What the picker makes of a position just before the buffer.
    const std::size_t largest = std::numeric_limits<std::size_t>::max();
    CheckStep(buffer, largest, picker::NextPathName(buffer, flags, largest, lead));

    CheckWideWalk(buffer, flags);
    // A walk that ends inside the buffer is what a whole answer gives.
    RequireEqual(picker::AnswerEndsInside(buffer, flags),
                 picker::AnswerEndsInside(std::wstring_view(Widen(buffer)), flags),
                 "both forms tell a cut answer alike");
    return 0;
}
