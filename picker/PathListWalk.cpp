#include "picker/PathListWalk.h"

namespace picker
{
namespace
{
class ByteCursor
{
public:
    ByteCursor(std::string_view buffer, const LeadByteTest& isLeadByte)
        : m_buffer(buffer), m_isLeadByte(isLeadByte)
    {
    }

    unsigned char At(std::size_t i) const
    {
        return i < m_buffer.size() ? static_cast<unsigned char>(m_buffer[i]) : 0;
    }

    // A lead byte takes the next byte with it, unless that one ends the text: a NUL always
    // counts as a terminator of its own.
    std::size_t Next(std::size_t i) const
    {
        if (m_isLeadByte(At(i)) && At(i + 1) != 0)
            return i + 2;
        return i + 1;
    }

    // The first index from i on whose character is the delimiter or NUL.
    std::size_t FindDelimiterOrNul(std::size_t i, unsigned char delimiter) const
    {
        while (At(i) != 0 && At(i) != delimiter)
            i = Next(i);
        return i;
    }

    std::string Text(std::size_t from, std::size_t to) const
    {
        if (from >= m_buffer.size())
            return {};
        return std::string(m_buffer.substr(from, to - from));
    }

private:
    std::string_view m_buffer;
    const LeadByteTest& m_isLeadByte;
};

constexpr unsigned char kNul = 0;
constexpr unsigned char kSpace = 0x20;

std::optional<std::size_t> PositionOrNone(const ByteCursor& cursor, std::size_t p)
{
    if (cursor.At(p) == kNul)
        return std::nullopt;
    return p;
}
} // namespace

std::string JoinDirectoryAndName(std::string_view directory, std::string_view name,
                                 const LeadByteTest& isLeadByte)
{
    std::optional<std::size_t> lastBackslash;
    std::optional<std::size_t> lastSlash;
    const ByteCursor cursor(directory, isLeadByte);
    for (std::size_t i = 0; i < directory.size(); i = cursor.Next(i))
    {
        if (directory[i] == '\\')
            lastBackslash = i;
        else if (directory[i] == '/')
            lastSlash = i;
    }
    const std::optional<std::size_t> separator = lastBackslash ? lastBackslash : lastSlash;
    std::string joined(directory);
    if (!separator || *separator + 1 != directory.size())
        joined += '\\';
    joined += name;
    return joined;
}

PathStep NextPathName(std::string_view buffer, std::uint32_t flags, std::size_t position,
                      const LeadByteTest& isLeadByte)
{
    const ByteCursor cursor(buffer, isLeadByte);
    const bool explorer = (flags & kExplorerFlag) != 0;
    const unsigned char delimiter = explorer ? kNul : kSpace;
    // The directory ends at the first delimiter in both styles. Only a whole-buffer answer
    // needs the first string's NUL: in the old style that string is the whole list, and
    // scanning it on every call would make a walk quadratic.
    const std::size_t directoryEnd = cursor.FindDelimiterOrNul(0, delimiter);
    const auto firstString = [&cursor]
    { return cursor.Text(0, cursor.FindDelimiterOrNul(0, kNul)); };

    std::size_t p = position;
    if (p == 0)
    {
        if ((flags & kAllowMultiSelectFlag) == 0)
            return {firstString(), std::nullopt};
        p = directoryEnd + 1;
        if (cursor.At(p) == kNul)
            return {firstString(), std::nullopt};
    }

    const std::string directory = cursor.Text(0, directoryEnd);

    const std::size_t nameStart = p;
    p = cursor.FindDelimiterOrNul(p, delimiter);
    const std::string name = cursor.Text(nameStart, p);
    std::optional<std::size_t> next;
    if (explorer || cursor.At(p) != kNul)
        next = PositionOrNone(cursor, p + 1);
    return {JoinDirectoryAndName(directory, name, isLeadByte), next};
}
} // namespace picker
