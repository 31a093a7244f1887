#include <pathpicker/picker/PathListWalk.h>

#include <type_traits>

namespace pathpicker::picker
{
namespace
{
// Reads the buffer by whole characters: in the 8-bit form a lead byte takes the next byte
// with it, in the wide form every unit stands alone.
template <typename Char> class CharCursor
{
public:
    using View = std::basic_string_view<Char>;

    CharCursor(View buffer, LeadByteTest isLeadByte) : m_buffer(buffer), m_isLeadByte(isLeadByte) {}

    Char At(std::size_t i) const { return i < m_buffer.size() ? m_buffer[i] : Char(0); }

    std::size_t Next(std::size_t i) const
    {
        if constexpr (std::is_same_v<Char, char>)
            return i + MbcsCharLength(m_buffer, i, m_isLeadByte);
        else
            return i + 1;
    }

    // The first index from i on whose character is the delimiter or NUL. Since no character
    // takes a NUL as its second byte, the first NUL ends the text whatever the code page, and
    // finding it needs no lead-byte test.
    std::size_t FindDelimiterOrNul(std::size_t i, Char delimiter) const
    {
        if (delimiter == Char(0))
            return FindNul(i);
        while (At(i) != Char(0) && At(i) != delimiter)
            i = Next(i);
        return i;
    }

    // The index of the last whole character ch, or npos.
    std::size_t LastOf(Char ch) const
    {
        if constexpr (std::is_same_v<Char, char>)
        {
            const std::size_t found = MbcsReverseFindChar(m_buffer, ch, m_isLeadByte);
            return found == kMbcsNotFound ? View::npos : found;
        }
        else
            return m_buffer.rfind(ch);
    }

    View Text(std::size_t from, std::size_t to) const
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
        const std::size_t nul = m_buffer.find(Char(0), i);
        return nul == View::npos ? m_buffer.size() : nul;
    }

    View m_buffer;
    LeadByteTest m_isLeadByte;
};

template <typename Char>
bool NeedsSeparatorIn(std::basic_string_view<Char> directory, LeadByteTest isLeadByte)
{
    // A separator at the end must be the directory's last unit, so any other last unit settles
    // it without walking the directory's characters.
    if (directory.empty() || (directory.back() != Char('\\') && directory.back() != Char('/')))
        return true;
    const CharCursor<Char> cursor(directory, isLeadByte);
    std::size_t separator = cursor.LastOf(Char('\\'));
    if (separator == directory.npos)
        separator = cursor.LastOf(Char('/'));
    return separator == directory.npos || separator + 1 != directory.size();
}

// Only ASCII is looked at, and no lead byte is ASCII, so the 8-bit form needs no test either.
// The second unit settles most names at once: the walk asks this of every name.
template <typename Char> bool IsFullPathIn(std::basic_string_view<Char> name)
{
    if (name.size() < 2)
        return false;
    if (name[1] != Char(':'))
        return name[0] == Char('\\') && name[1] == Char('\\');
    const Char drive = name[0];
    const bool letter =
        (drive >= Char('A') && drive <= Char('Z')) || (drive >= Char('a') && drive <= Char('z'));
    return letter && name.size() >= 3 && (name[2] == Char('\\') || name[2] == Char('/'));
}

template <typename Char>
BasicPathPieces<Char> NextPathPiecesIn(std::basic_string_view<Char> buffer, std::uint32_t flags,
                                       std::size_t position, LeadByteTest isLeadByte)
{
    const CharCursor<Char> cursor(buffer, isLeadByte);
    const bool explorer = (flags & kExplorerFlag) != 0;
    const Char delimiter = explorer ? Char(0) : Char(' ');
    // The directory ends at the first delimiter in both styles. Only a whole-buffer answer
    // needs the first string's NUL: in the old style that string is the whole list, and
    // scanning it on every call would make a walk quadratic.
    const std::size_t directoryEnd = cursor.FindDelimiterOrNul(0, delimiter);
    const auto firstString = [&cursor]
    {
        return BasicPathPieces<Char>{
            cursor.Text(0, cursor.FindDelimiterOrNul(0, Char(0))), {}, {}, false};
    };

    std::size_t p = position;
    if (p == 0)
    {
        if ((flags & kAllowMultiSelectFlag) == 0)
            return firstString();
        p = directoryEnd + 1;
        if (cursor.At(p) == Char(0))
            return firstString();
    }

    const std::size_t nameStart = p;
    p = cursor.FindDelimiterOrNul(p, delimiter);
    // Past the end nothing follows; the test also keeps p + 1 from wrapping round to the start.
    const bool more =
        p < buffer.size() && (explorer || cursor.At(p) != Char(0)) && cursor.At(p + 1) != Char(0);
    const std::optional<std::size_t> next = more ? std::optional<std::size_t>(p + 1) : std::nullopt;
    const std::basic_string_view<Char> name = cursor.Text(nameStart, p);
    if (IsFullPathIn(name))
        return {{}, name, next, false};
    const std::basic_string_view<Char> directory = cursor.Text(0, directoryEnd);
    return {directory, name, next, NeedsSeparatorIn(directory, isLeadByte)};
}

template <typename Char>
bool AnswerEndsInsideIn(std::basic_string_view<Char> buffer, std::uint32_t flags)
{
    const std::size_t firstNul = buffer.find(Char(0));
    if (firstNul == buffer.npos)
        return false;
    const bool explorerList = (flags & kExplorerFlag) != 0 && (flags & kAllowMultiSelectFlag) != 0;
    // A single path that fills the buffer to its last unit has no room for a second NUL.
    if (!explorerList || firstNul + 1 == buffer.size())
        return true;
    const Char listEnd[] = {Char(0), Char(0)};
    return buffer.find(std::basic_string_view<Char>(listEnd, 2), firstNul) != buffer.npos;
}
} // namespace

template <typename Char> std::basic_string<Char> BasicPathPieces<Char>::Joined() const
{
    std::basic_string<Char> joined;
    joined.reserve(Length());
    joined += directory;
    if (separator)
        joined += Char('\\');
    joined += name;
    return joined;
}

template struct BasicPathPieces<char>;
template struct BasicPathPieces<wchar_t>;

bool NeedsSeparator(std::string_view directory, LeadByteTest isLeadByte)
{
    return NeedsSeparatorIn(directory, isLeadByte);
}

bool NeedsSeparator(std::wstring_view directory)
{
    return NeedsSeparatorIn(directory, nullptr);
}

bool IsFullPath(std::string_view name)
{
    return IsFullPathIn(name);
}

bool IsFullPath(std::wstring_view name)
{
    return IsFullPathIn(name);
}

PathPieces NextPathPieces(std::string_view buffer, std::uint32_t flags, std::size_t position,
                          LeadByteTest isLeadByte)
{
    return NextPathPiecesIn(buffer, flags, position, isLeadByte);
}

WidePathPieces NextPathPieces(std::wstring_view buffer, std::uint32_t flags, std::size_t position)
{
    return NextPathPiecesIn(buffer, flags, position, nullptr);
}

PathStep NextPathName(std::string_view buffer, std::uint32_t flags, std::size_t position,
                      LeadByteTest isLeadByte)
{
    const PathPieces pieces = NextPathPieces(buffer, flags, position, isLeadByte);
    return {pieces.Joined(), pieces.next};
}

WidePathStep NextPathName(std::wstring_view buffer, std::uint32_t flags, std::size_t position)
{
    const WidePathPieces pieces = NextPathPieces(buffer, flags, position);
    return {pieces.Joined(), pieces.next};
}

bool AnswerEndsInside(std::string_view buffer, std::uint32_t flags)
{
    return AnswerEndsInsideIn(buffer, flags);
}

bool AnswerEndsInside(std::wstring_view buffer, std::uint32_t flags)
{
    return AnswerEndsInsideIn(buffer, flags);
}

std::size_t AnswerPathCount(std::wstring_view buffer, std::uint32_t flags)
{
    if (buffer.empty() || buffer[0] == L'\0')
        return 0;
    std::size_t count = 0;
    for (std::optional<std::size_t> position = 0; position;
         position = NextPathPieces(buffer, flags, *position).next)
        ++count;
    return count;
}
} // namespace pathpicker::picker
