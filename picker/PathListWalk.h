#pragma once

#include <pathpicker/framework/MbcsText.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The multiple-selection walk in both character forms: 8-bit text in a multibyte code page,
// stepped with a lead-byte test, and wide text, where every unit is a character of its own.
namespace pathpicker::picker
{
// The two file-dialog flags the walk reads, with the platform's values.
inline constexpr std::uint32_t kExplorerFlag = 0x00080000;
inline constexpr std::uint32_t kAllowMultiSelectFlag = 0x00000200;

// One full path as it lies in the buffer: the directory, one backslash when `separator` is
// set, then the name. A single-path answer is all directory, with no separator and no name;
// a name that is a full path of its own is all name, with no directory.
template <typename Char> struct BasicPathPieces
{
    std::basic_string_view<Char> directory;
    std::basic_string_view<Char> name;
    // Index of the next name, or none after the last path.
    std::optional<std::size_t> next;
    bool separator = false;

    std::size_t Length() const { return directory.size() + (separator ? 1 : 0) + name.size(); }
    std::basic_string<Char> Joined() const;
};

template <typename Char> struct BasicPathStep
{
    std::basic_string<Char> path;
    std::optional<std::size_t> next;
};

using PathPieces = BasicPathPieces<char>;
using WidePathPieces = BasicPathPieces<wchar_t>;
using PathStep = BasicPathStep<char>;
using WidePathStep = BasicPathStep<wchar_t>;

// One full path from a file dialog's result buffer, starting at position (0 is the start of
// the buffer, which holds a single path or a directory followed by names). Every character
// from the buffer's end on reads as NUL, so no buffer content leads the walk outside it. The
// pieces point into the buffer; nothing is copied.
PathPieces NextPathPieces(std::string_view buffer, std::uint32_t flags, std::size_t position,
                          LeadByteTest isLeadByte);
WidePathPieces NextPathPieces(std::wstring_view buffer, std::uint32_t flags, std::size_t position);

// NextPathPieces with the path joined into a string of its own.
PathStep NextPathName(std::string_view buffer, std::uint32_t flags, std::size_t position,
                      LeadByteTest isLeadByte);
WidePathStep NextPathName(std::wstring_view buffer, std::uint32_t flags, std::size_t position);

// Whether a name joined to the directory needs a backslash first: not when the directory ends
// in its separator (its last backslash or, when it holds none, its last slash).
bool NeedsSeparator(std::string_view directory, LeadByteTest isLeadByte);
bool NeedsSeparator(std::wstring_view directory);

// A drive letter, a colon and a separator, or a UNC name's two backslashes: a name the dialog
// hands back as it was typed, which no directory goes before.
bool IsFullPath(std::string_view name);
bool IsFullPath(std::wstring_view name);

// Whether the dialog's answer ends inside the buffer: a single path or an old-style list by
// its NUL, an explorer-style list by the second NUL after its last name. A list that a dialog
// cut at the buffer's end, because the selection did not fit, does not. Needs no lead-byte
// test: no character takes a NUL as its second byte.
bool AnswerEndsInside(std::string_view buffer, std::uint32_t flags);
bool AnswerEndsInside(std::wstring_view buffer, std::uint32_t flags);

// How many paths the walk hands out of the wide dialog's answer: one for a single path, each
// name of a list; 0 for an empty answer.
std::size_t AnswerPathCount(std::wstring_view buffer, std::uint32_t flags);
} // namespace pathpicker::picker
