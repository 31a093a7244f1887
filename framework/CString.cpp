/*
 * Implements a string value over one std::basic_string, m_str. Text is cut, trimmed and joined
 * there directly, while searching and case changes go to the Mbcs helpers, which get AfxIsLeadByte
 * to recognise double-byte characters. Formatting and resource loading build their result in a
 * separate buffer and move it into m_str at the end. The ordering operators rest on Compare. A
 * caller who writes through GetBuffer must call ReleaseBuffer afterwards to set the length again.
 */
#include <pathpicker/framework/CString.h>

#include <pathpicker/framework/AfxWin.h>
#include <pathpicker/framework/MbcsText.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

using namespace pathpicker;

namespace
{
// A fixed set, so trimming does not depend on the locale.
bool IsSpace(TCHAR c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <class C> size_t TextLength(const C* p, size_t limit)
{
    // if constexpr drops the branch for the other character size, which would not compile for this
    // C.
    if constexpr (sizeof(C) == 1)
        return ::strnlen(p, limit);
    else
        return ::wcsnlen(p, limit);
}

// The C runtime's own printf in each form, where %s takes text of that form.
template <class C> int MeasureFormat(const C* format, va_list args)
{
    // With no buffer and size 0, this only returns the length needed, without the terminator.
    if constexpr (sizeof(C) == 1)
        return std::vsnprintf(nullptr, 0, format, args);
    else
        return ::_vscwprintf(format, args);
}

template <class C> void WriteFormat(C* out, size_t size, const C* format, va_list args)
{
    if constexpr (sizeof(C) == 1)
        std::vsnprintf(out, size, format, args);
    else
        ::_vsnwprintf(out, size, format, args);
}

// Tests the sign before the cast, since a negative int would become a huge size_t. With limit 5,
// -3 gives 0 and 9 gives 5.
size_t Clamp(int n, size_t limit)
{
    return n <= 0 ? 0 : std::min(static_cast<size_t>(n), limit);
}

LPCTSTR Safe(LPCTSTR lpsz)
{
    return lpsz != nullptr ? lpsz : _T("");
}
} // namespace

CString::CString(LPCTSTR lpsz)
{
    *this = lpsz;
}

// Takes nLength TCHARs without looking for a terminator; a null pointer or a length of 0 or less
// leaves the string empty.
CString::CString(LPCTSTR lpch, int nLength)
{
    if (lpch != nullptr && nLength > 0)
        m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString& CString::operator=(LPCTSTR lpsz)
{
    // A pointer whose value fits in 16 bits is a MAKEINTRESOURCE string ID, not text. Null passes
    // that test too, so it is ruled out first.
    if (lpsz != nullptr && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<UINT_PTR>(lpsz)));
    else
        m_str = Safe(lpsz);
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // Only grows: the existing text stays, and the added part is zeros that count towards the
    // length until ReleaseBuffer.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // -1: the text ends at its terminator, which the caller wrote inside the buffer.
    const size_t len = nNewLength < 0 ? TextLength(m_str.data(), m_str.size())
                                      : std::min(static_cast<size_t>(nNewLength), m_str.size());
    // After GetBuffer(260) and a written "abc", -1 cuts the length to 3. A given length beyond the
    // buffer is held to its size.
    m_str.resize(len);
}

void CString::FormatArgs(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list args)
{
    va_list probe;
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the writing
    // pass.
    va_copy(probe, args);
    const int needed = MeasureFormat(Safe(lpszFormat), probe);
    va_end(probe);
    if (needed < 0)
    {
        m_str.clear();
        return;
    }
    // One extra place for the terminator: "ab%d" with 7 needs 3, gets 4 and is cut back to 3.
    // m_str is untouched while writing, so an argument may point into this string.
    std::basic_string<TCHAR> out(static_cast<size_t>(needed) + 1, '\0');
    WriteFormat(out.data(), out.size(), Safe(lpszFormat), args);
    out.resize(static_cast<size_t>(needed));
    m_str = std::move(out);
}

// Changes the string only on success; a missing or empty resource returns FALSE and keeps the old
// text.
BOOL CString::LoadString(UINT nID)
{
    // LoadString reports the copied length; a full buffer may mean truncation.
    for (int size = 256; size <= 65536; size *= 4)
    {
        std::basic_string<TCHAR> buf(static_cast<size_t>(size), '\0');
        const int n = ::LoadString(AfxGetResourceHandle(), nID, buf.data(), size);
        if (n <= 0)
            return FALSE;
        // A text of 255 fills the first buffer exactly, so it is read again with 1024.
        if (n < size - 1)
        {
            buf.resize(static_cast<size_t>(n));
            m_str = std::move(buf);
            return TRUE;
        }
    }
    return FALSE;
}

CString& CString::operator+=(const CString& str)
{
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR lpsz)
{
    m_str += Safe(lpsz);
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_str += ch;
    return *this;
}

int CString::Compare(LPCTSTR lpsz) const
{
    const int r = m_str.compare(Safe(lpsz));
    // Reduces the library's result to -1, 0 or 1.
    return (r > 0) - (r < 0);
}

int CString::CompareNoCase(LPCTSTR lpsz) const
{
    return MbcsCompareNoCase(m_str, Safe(lpsz), AfxIsLeadByte);
}

namespace
{
int ToIndex(size_t pos)
{
    return pos == kMbcsNotFound ? -1 : static_cast<int>(pos);
}
} // namespace

int CString::Find(TCHAR ch, int nStart) const
{
    return ToIndex(MbcsFindChar(m_str, ch, Clamp(nStart, m_str.size()), AfxIsLeadByte));
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    // Clamp would pull a start past the end back to the end, so that case is answered first.
    if (nStart > GetLength())
        return -1;
    return ToIndex(
        MbcsFindString(m_str, Safe(lpszSub), Clamp(nStart, m_str.size()), AfxIsLeadByte));
}

int CString::ReverseFind(TCHAR ch) const
{
    return ToIndex(MbcsReverseFindChar(m_str, ch, AfxIsLeadByte));
}

CString CString::Left(int nCount) const
{
    return CString(m_str.substr(0, Clamp(nCount, m_str.size())));
}

CString CString::Mid(int nFirst) const
{
    return CString(m_str.substr(Clamp(nFirst, m_str.size())));
}

CString CString::Mid(int nFirst, int nCount) const
{
    const size_t first = Clamp(nFirst, m_str.size());
    // The count is held to what remains after first: Mid(3, 10) of "hello" takes 2 and gives "lo".
    return CString(m_str.substr(first, Clamp(nCount, m_str.size() - first)));
}

CString CString::Right(int nCount) const
{
    const size_t count = Clamp(nCount, m_str.size());
    // Right(2) of "hello" starts at 5 - 2 = 3; a count above the length gives the whole string.
    return CString(m_str.substr(m_str.size() - count));
}

CString& CString::MakeUpper()
{
    MbcsMakeUpper(m_str, AfxIsLeadByte);
    return *this;
}

CString& CString::MakeLower()
{
    MbcsMakeLower(m_str, AfxIsLeadByte);
    return *this;
}

CString& CString::TrimLeft()
{
    const auto first = std::find_if_not(m_str.begin(), m_str.end(), IsSpace);
    // If all is space, first is the end and the string becomes empty.
    m_str.erase(m_str.begin(), first);
    return *this;
}

CString& CString::TrimRight()
{
    // Trail bytes are never below 0x40, so a trailing space is always a character.
    const auto last = std::find_if_not(m_str.rbegin(), m_str.rend(), IsSpace);
    // base() of the reverse iterator points just past the last character kept; with nothing but
    // spaces it is the beginning, and all is erased.
    m_str.erase(last.base(), m_str.end());
    return *this;
}

bool operator==(const CString& lhs, const CString& rhs)
{
    return lhs.str() == rhs.str();
}

bool operator==(const CString& lhs, LPCTSTR rhs)
{
    return lhs.Compare(rhs) == 0;
}

bool operator==(LPCTSTR lhs, const CString& rhs)
{
    return rhs.Compare(lhs) == 0;
}

bool operator!=(const CString& lhs, const CString& rhs)
{
    return !(lhs == rhs);
}

bool operator!=(const CString& lhs, LPCTSTR rhs)
{
    return !(lhs == rhs);
}

bool operator!=(LPCTSTR lhs, const CString& rhs)
{
    return !(lhs == rhs);
}

bool operator<(const CString& lhs, const CString& rhs)
{
    return lhs.Compare(rhs) < 0;
}

bool operator<(const CString& lhs, LPCTSTR rhs)
{
    return lhs.Compare(rhs) < 0;
}

bool operator<(LPCTSTR lhs, const CString& rhs)
{
    // Compare needs the CString on its left, so the sides are swapped and the test turns from < to
    // >.
    return rhs.Compare(lhs) > 0;
}

bool operator>(const CString& lhs, const CString& rhs)
{
    return lhs.Compare(rhs) > 0;
}
