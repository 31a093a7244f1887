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

    // The first index from i on whose character is the delimiter or NUL. Since no character
    // takes a NUL as its second byte, the first NUL byte ends the text whatever the code page,
    // and finding it needs no lead-byte test.
    std::size_t FindDelimiterOrNul(std::size_t i, unsigned char delimiter) const
    {
        if (delimiter == 0)
            return FindNul(i);
        while (At(i) != 0 && At(i) != delimiter)
            i = Next(i);
        return i;
    }

    std::string_view Text(std::size_t from, std::size_t to) const
    {
        if (from >= m_buffer.size())
            return {};
        return m_buffer.substr(from, to - from);
    }

private:
    std::size_t FindNul(std::size_t i) const
    {
        if (i >= m_buffer.size())
            return i;
        const std::size_t nul = m_buffer.find('\0', i);
        return nul == std::string_view::npos ? m_buffer.size() : nul;
    }

    std::string_view m_buffer;
    const LeadByteTest& m_isLeadByte;
};

constexpr unsigned char kNul = 0;
constexpr unsigned char kSpace = 0x20;
} // namespace

std::string PathPieces::Joined() const
{
    std::string joined;
    joined.reserve(Length());
    joined += directory;
    if (separator)
        joined += '\\';
    joined += name;
    return joined;
}

bool NeedsSeparator(std::string_view directory, const LeadByteTest& isLeadByte)
{
    // A separator at the end must be the directory's last byte, so any other last byte settles
    // it without walking the directory's characters.
    if (directory.empty() || (directory.back() != '\\' && directory.back() != '/'))
        return true;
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
    return !separator || *separator + 1 != directory.size();
}

PathPieces NextPathPieces(std::string_view buffer, std::uint32_t flags, std::size_t position,
                          const LeadByteTest& isLeadByte)
{
    const ByteCursor cursor(buffer, isLeadByte);
    const bool explorer = (flags & kExplorerFlag) != 0;
    const unsigned char delimiter = explorer ? kNul : kSpace;
    // The directory ends at the first delimiter in both styles. Only a whole-buffer answer
    // needs the first string's NUL: in the old style that string is the whole list, and
    // scanning it on every call would make a walk quadratic.
    const std::size_t directoryEnd = cursor.FindDelimiterOrNul(0, delimiter);
    const auto firstString = [&cursor] {
        return PathPieces{cursor.Text(0, cursor.FindDelimiterOrNul(0, kNul)), {}, {}, false};
    };

    std::size_t p = position;
    if (p == 0)
    {
        if ((flags & kAllowMultiSelectFlag) == 0)
            return firstString();
        p = directoryEnd + 1;
        if (cursor.At(p) == kNul)
            return firstString();
    }

    const std::string_view directory = cursor.Text(0, directoryEnd);
    const bool separator = NeedsSeparator(directory, isLeadByte);
    const std::size_t nameStart = p;
    p = cursor.FindDelimiterOrNul(p, delimiter);
    // Past the end nothing follows; the test also keeps p + 1 from wrapping round to the start.
    const bool more =
        p < buffer.size() && (explorer || cursor.At(p) != kNul) && cursor.At(p + 1) != kNul;
    return {directory, cursor.Text(nameStart, p),
            more ? std::optional<std::size_t>(p + 1) : std::nullopt, separator};
}

PathStep NextPathName(std::string_view buffer, std::uint32_t flags, std::size_t position,
                      const LeadByteTest& isLeadByte)
{
    const PathPieces pieces = NextPathPieces(buffer, flags, position, isLeadByte);
    return {pieces.Joined(), pieces.next};
}
} // namespace picker
