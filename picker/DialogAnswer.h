#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one run of a file dialog answered, whichever kind of dialog ran, in the wide form that
// holds every letter; one writer fills the caller's record from it.
namespace pathpicker::picker
{
// HRESULT values, with the platform's numbers: a choice, and the user's cancel
// (HRESULT_FROM_WIN32(ERROR_CANCELLED)).
inline constexpr std::int32_t kResultOk = 0;
inline constexpr std::int32_t kResultCancelled = static_cast<std::int32_t>(0x800704C7u);

enum class AnswerOutcome
{
    Chosen,
    Cancelled,
    Failed
};

struct DialogAnswer
{
    AnswerOutcome outcome = AnswerOutcome::Cancelled;
    // The reason: kResultOk, kResultCancelled, or the error.
    std::int32_t result = kResultCancelled;
    // The chosen items as the file dialogs lay them out in their buffer: a single path and
    // its NUL, or the directory, a NUL, each name and its NUL, and one more NUL. A name that
    // lies in another folder is written as its full path, as the walk reads it.
    std::wstring list;
    // The flags the list's form follows (the multiple selection and the explorer style).
    std::uint32_t flags = 0;
    // Where, in the list, the first name and its extension begin; 0 for no extension.
    std::size_t fileOffset = 0;
    std::size_t fileExtension = 0;
    std::wstring fileTitle;
    std::uint32_t filterIndex = 0;
    // Items chosen that have no file-system path (a library, a device): no path is made up.
    std::size_t itemsWithoutPath = 0;
};

// The chosen full paths, in order, laid out as the file dialogs' buffer for a record with
// these flags: a list when the flags allow several and more than one was chosen. None when a
// path is empty, holds a NUL, is not a full path (drive or UNC), or has no name after its
// last separator, as the walk could not give it back.
std::optional<DialogAnswer> ChosenPaths(const std::vector<std::wstring>& paths,
                                        std::uint32_t flags);

// Whether a folder picked in the item dialogs came back as a path that can name it: a full
// path that ends in its separator only at a drive's root ("C:\\"). Wine 8 answers its Desktop,
// with a separator at the end, for each folder but the first of a multiple pick.
bool IsPickedFolderPath(std::wstring_view path);

// One description and its pattern, as the item dialogs take their file types.
struct FilterPair
{
    std::wstring description;
    std::wstring pattern;

    bool operator==(const FilterPair&) const = default;
};

// The system's form of a filter, each description and pattern ended by a NUL and the list by
// an empty string, as pairs. Reads up to that empty string, or to the text's end. None for a
// list that is not pairs: a description without a pattern, or with an empty one.
std::optional<std::vector<FilterPair>> FilterPairs(std::wstring_view nulForm);
} // namespace pathpicker::picker
