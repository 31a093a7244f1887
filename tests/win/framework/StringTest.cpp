#include <pathpicker/framework/Afx.h>

#include "FrameworkTestIds.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(String, FormatAndBufferRoundTrip)
{
    CString s;
    s.Format(_T("%s=%d"), _T("id"), 1000);
    EXPECT_STREQ(_T("id=1000"), s);
    const CString name(_T("label"));
    // The same text goes in once as the object and once as a pointer; the %c and %u behind them
    // also show whether the object upsets the arguments that follow it.
    s.Format(_T("%s: %s %c%u"), name, static_cast<LPCTSTR>(name), 'x', 7u);
    EXPECT_STREQ(_T("label: label x7"), s) << "a CString argument formats as its text";
    // The text is written straight into the buffer, so the length is unknown to the object until
    // ReleaseBuffer measures up to the terminator, here 15.
    LPTSTR p = s.GetBuffer(40);
    ::lstrcpy(p, _T("C:\\dir\\file.txt"));
    s.ReleaseBuffer();
    EXPECT_EQ(15, s.GetLength());
    EXPECT_EQ(6, s.ReverseFind('\\'));
    EXPECT_STREQ(_T("file.txt"), s.Mid(s.ReverseFind('\\') + 1));
    EXPECT_STREQ(_T("C:"), s.Left(2));
    EXPECT_STREQ(_T("txt"), s.Right(3));
    EXPECT_TRUE(CString(_T("abc")) == _T("abc"));
    EXPECT_TRUE(CString(_T("ABC")).CompareNoCase(_T("abc")) == 0);
    EXPECT_STREQ(_T(""), CString(static_cast<LPCTSTR>(nullptr)));
    CString big;
    big.Format(_T("%0500d"), 7);
    EXPECT_EQ(500, big.GetLength());
}

TEST(String, SlicesClampToTheText)
{
    // A negative first index counts as 0 and the count is kept whole: Mid(-2, 2) gives "ab", not
    // an empty text.
    const CString text(_T("abcdef"));
    struct Case
    {
        const char* label;
        CString got;
        LPCTSTR want;
    } cases[] = {
        {"Left within", text.Left(2), _T("ab")},
        {"Left past end", text.Left(10), _T("abcdef")},
        {"Left negative", text.Left(-1), _T("")},
        {"Mid from start", text.Mid(4), _T("ef")},
        {"Mid past end", text.Mid(9), _T("")},
        {"Mid with count", text.Mid(1, 3), _T("bcd")},
        {"Mid count past end", text.Mid(4, 10), _T("ef")},
        {"Mid negative first", text.Mid(-2, 2), _T("ab")},
        {"Right within", text.Right(2), _T("ef")},
        {"Right past start", text.Right(10), _T("abcdef")},
        {"TrimLeft", CString(_T(" \t x ")).TrimLeft(), _T("x ")},
        {"TrimRight", CString(_T(" x \r\n")).TrimRight(), _T(" x")},
        {"MakeUpper", CString(_T("mailto:A")).MakeUpper(), _T("MAILTO:A")},
        {"repeat", CString('-', 3), _T("---")},
        {"concatenation", CString(_T("a")) + 'b' + _T("c") + CString(_T("d")), _T("abcd")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_STREQ(c.want, c.got);
    }
}

TEST(String, FindsFromAStartAndReportsMissesAsMinusOne)
{
    const CString text(_T("a.b.c"));
    EXPECT_EQ(1, text.Find('.'));
    EXPECT_EQ(3, text.Find('.', 2));
    // Only the c at index 4 is left to search.
    EXPECT_EQ(-1, text.Find('.', 4));
    EXPECT_EQ(-1, text.Find('x'));
    EXPECT_EQ(2, text.Find(_T("b.c")));
    // The match begins at 2, before the start index, so it does not count.
    EXPECT_EQ(-1, text.Find(_T("b.c"), 3));
    EXPECT_EQ(5, text.Find(_T(""), 5)) << "an empty text is found at the end";
    // The length is 5, so 5 is the last valid start and 6 is a miss even for an empty text.
    EXPECT_EQ(-1, text.Find(_T(""), 6));
    EXPECT_EQ(3, text.ReverseFind('.'));
}

TEST(String, ComparesInByteOrder)
{
    // The 0x82 row needs an unsigned comparison: as a signed char it would be -126 and rank below
    // 'a' (0x61).
    struct Case
    {
        LPCTSTR lhs;
        LPCTSTR rhs;
        int want;
    } cases[] = {
        {_T("a"), _T("b"), -1}, {_T("b"), _T("a"), 1}, {_T("a"), _T("a"), 0},
        {_T("ab"), _T("a"), 1}, {_T(""), _T("a"), -1}, {_T("\x82"), _T("a"), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lhs << " against " << c.rhs);
        // The result must be exactly -1, 0 or 1, not just have the right sign.
        EXPECT_EQ(c.want, CString(c.lhs).Compare(c.rhs));
        EXPECT_EQ(c.want < 0, CString(c.lhs) < c.rhs);
        EXPECT_EQ(c.want > 0, CString(c.lhs) > CString(c.rhs));
    }
}

TEST(String, LoadsFromTheStringTable)
{
    CString loaded;
    EXPECT_TRUE(loaded.LoadString(IDS_TEST_GREETING));
    EXPECT_STREQ(_T("Hello from the string table"), loaded);
    // MAKEINTRESOURCE puts the id into a pointer value, so the constructor must take it as an id
    // to load and not as the address of a text.
    EXPECT_STREQ(_T("Hello from the string table"), CString(MAKEINTRESOURCE(IDS_TEST_GREETING)));
    CString longer;
    EXPECT_TRUE(longer.LoadString(IDS_TEST_LONG)) << "longer than a first guess of a buffer";
    EXPECT_EQ(300, longer.GetLength());
    EXPECT_STREQ(_T("end."), longer.Right(4));
    CString missing(_T("kept"));
    EXPECT_FALSE(missing.LoadString(4321));
    EXPECT_STREQ(_T("kept"), missing) << "a failed load leaves the text as it was";
}

TEST(StringCodePage, SearchAndCaseFollowTheActiveCodePage)
{
    // Whoever runs the test can name the code page that should be in force; a mismatch ends the
    // test here, and without the variable the check is skipped.
    if (const char* expected = std::getenv("PP_EXPECT_ACP"))
    {
        ASSERT_EQ(static_cast<UINT>(std::atoi(expected)), ::GetACP());
    }
    const bool bCodePage932 = ::GetACP() == 932;
    SCOPED_TRACE(bCodePage932 ? "code page 932" : "single-byte code page");
    // In code page 932, 0x95 0x5C is one character whose second byte is a backslash; wide text
    // has no lead bytes, whatever the code page.
    const bool bDoubleByte = bCodePage932 && sizeof(TCHAR) == 1;
    // The backslashes are at 2 and 6, 0x95 is at 7 and 0x5C at 8. Where the last two form one
    // character, 8 is no match and the last hit is 6.
    const CString path(_T("C:\\dir\\\x95\x5C"));
    EXPECT_EQ(bDoubleByte ? 6 : 8, path.ReverseFind('\\'));
    EXPECT_EQ(bDoubleByte ? -1 : 8, path.Find('\\', 7));
    // The second unit has the code of 'a'. As a trail byte it must stay 0x61; as a character of
    // its own it becomes 0x41.
    CString wide(_T("\x82\x61"));
    wide.MakeUpper();
    EXPECT_STREQ(bDoubleByte ? _T("\x82\x61") : _T("\x82\x41"), wide);
}
