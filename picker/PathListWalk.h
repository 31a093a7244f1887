#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace picker
{
// True when the byte starts a two-byte character of the active code page.
using LeadByteTest = std::function<bool(unsigned char)>;

// The two file-dialog flags the walk reads, with the platform's values.
inline constexpr std::uint32_t kExplorerFlag = 0x00080000;
inline constexpr std::uint32_t kAllowMultiSelectFlag = 0x00000200;

// One full path as it lies in the buffer: the directory, one backslash when `separator` is
// set, then the name. A single-path answer is all directory, with no separator and no name.
struct PathPieces
{
    std::string_view directory;
    std::string_view name;
    // Byte index of the next name, or none after the last path.
    std::optional<std::size_t> next;
    bool separator = false;

    std::size_t Length() const { return directory.size() + (separator ? 1 : 0) + name.size(); }
    std::string Joined() const;
};

struct PathStep
{
    std::string path;
    std::optional<std::size_t> next;
};

// One full path from a file dialog's result buffer, starting at position (0 is the start of
// the buffer, which holds a single path or a directory followed by names). Every byte from the
// buffer's end on reads as NUL, so no buffer content leads the walk outside it. The pieces
// point into the buffer; nothing is copied.
PathPieces NextPathPieces(std::string_view buffer, std::uint32_t flags, std::size_t position,
                          const LeadByteTest& isLeadByte);

// NextPathPieces with the path joined into a string of its own.
PathStep NextPathName(std::string_view buffer, std::uint32_t flags, std::size_t position,
                      const LeadByteTest& isLeadByte);

// Whether a name joined to the directory needs a backslash first: not when the directory ends
// in its separator (its last backslash or, when it holds none, its last slash).
bool NeedsSeparator(std::string_view directory, const LeadByteTest& isLeadByte);
} // namespace picker
