#pragma once

#include <windows.h>
#include <tchar.h>

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

// Text of the build's character form with value semantics: 8-bit in the active code page, or
// UTF-16 when UNICODE is defined.
class CString
{
public:
    CString() = default;
    // A resource id made with MAKEINTRESOURCE loads that string resource.
    CString(LPCTSTR lpsz);
    CString(LPCTSTR lpch, int nLength);
    CString(TCHAR ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}
    CString(std::basic_string<TCHAR> str) : m_str(std::move(str)) {}
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR lpsz);
    CString& operator=(TCHAR ch);

    operator LPCTSTR() const noexcept { return m_str.c_str(); }
    const std::basic_string<TCHAR>& str() const noexcept { return m_str; }

    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }
    TCHAR GetAt(int nIndex) const { return m_str.at(static_cast<size_t>(nIndex)); }
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    TCHAR operator[](unsigned int nIndex) const { return GetAt(static_cast<int>(nIndex)); }

    // The buffer holds at least nMinBufLength characters plus a terminator and
    // stays valid until the next change of the string; ReleaseBuffer ends it.
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBuffer() { return GetBuffer(0); }
    void ReleaseBuffer(int nNewLength = -1);

    // printf formatting. A CString argument is passed as its text, so
    // Format(_T("%s"), str) works as with a plain pointer; other arguments must be
    // plain values (a class object through "..." would be undefined).
    template <class... Args> void Format(LPCTSTR lpszFormat, const Args&... args)
    {
        FormatArgs(lpszFormat, FormatArg(args)...);
    }
    void FormatV(LPCTSTR lpszFormat, va_list args);
    BOOL LoadString(UINT nID);

    CString& operator+=(const CString& str);
    CString& operator+=(LPCTSTR lpsz);
    CString& operator+=(TCHAR ch);

    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;

    int Find(TCHAR ch, int nStart = 0) const;
    int Find(LPCTSTR lpszSub, int nStart = 0) const;
    int ReverseFind(TCHAR ch) const;

    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& TrimLeft();
    CString& TrimRight();

private:
    static LPCTSTR FormatArg(const CString& str) noexcept { return str; }
    template <class T> static const T& FormatArg(const T& value) noexcept
    {
        static_assert(std::is_trivially_copyable_v<T>, "only plain values can be formatted");
        return value;
    }
    void FormatArgs(LPCTSTR lpszFormat, ...);

    std::basic_string<TCHAR> m_str;
};

// A CString joined with a CString, a string or a character, on either side.
template <class L, class R>
requires std::same_as<L, CString> || std::same_as<R, CString> CString operator+(const L& lhs,
                                                                                const R& rhs)
{
    CString s(lhs);
    s += rhs;
    return s;
}

bool operator==(const CString& lhs, const CString& rhs);
bool operator==(const CString& lhs, LPCTSTR rhs);
bool operator==(LPCTSTR lhs, const CString& rhs);
bool operator!=(const CString& lhs, const CString& rhs);
bool operator!=(const CString& lhs, LPCTSTR rhs);
bool operator!=(LPCTSTR lhs, const CString& rhs);
bool operator<(const CString& lhs, const CString& rhs);
bool operator<(const CString& lhs, LPCTSTR rhs);
bool operator<(LPCTSTR lhs, const CString& rhs);
bool operator>(const CString& lhs, const CString& rhs);
