#include "framework/Afx.h"

#include "FrameworkTestIds.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(String, FormatAndBufferRoundTrip)
{
    CString s;
    s.Format("%s=%d", "id", 1000);
    EXPECT_STREQ("id=1000", s);
    const CString name("label");
    s.Format("%s: %s %c%u", name, static_cast<LPCTSTR>(name), 'x', 7u);
    EXPECT_STREQ("label: label x7", s) << "a CString argument formats as its text";
    char* p = s.GetBuffer(40);
    ::lstrcpyA(p, "C:\\dir\\file.txt");
    s.ReleaseBuffer();
    EXPECT_EQ(15, s.GetLength());
    EXPECT_EQ(6, s.ReverseFind('\\'));
    EXPECT_STREQ("file.txt", s.Mid(s.ReverseFind('\\') + 1));
    EXPECT_STREQ("C:", s.Left(2));
    EXPECT_STREQ("txt", s.Right(3));
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE(CString("ABC").CompareNoCase("abc") == 0);
    EXPECT_STREQ("", CString(static_cast<LPCSTR>(nullptr)));
    CString big;
    big.Format("%0500d", 7);
    EXPECT_EQ(500, big.GetLength());
}

TEST(String, SlicesClampToTheText)
{
    const CString text("abcdef");
    struct Case
    {
        const char* label;
        CString got;
        const char* want;
    } cases[] = {
        {"Left within", text.Left(2), "ab"},
        {"Left past end", text.Left(10), "abcdef"},
        {"Left negative", text.Left(-1), ""},
        {"Mid from start", text.Mid(4), "ef"},
        {"Mid past end", text.Mid(9), ""},
        {"Mid with count", text.Mid(1, 3), "bcd"},
        {"Mid count past end", text.Mid(4, 10), "ef"},
        {"Mid negative first", text.Mid(-2, 2), "ab"},
        {"Right within", text.Right(2), "ef"},
        {"Right past start", text.Right(10), "abcdef"},
        {"TrimLeft", CString(" \t x ").TrimLeft(), "x "},
        {"TrimRight", CString(" x \r\n").TrimRight(), " x"},
        {"MakeUpper", CString("mailto:A").MakeUpper(), "MAILTO:A"},
        {"repeat", CString('-', 3), "---"},
        {"concatenation", CString("a") + 'b' + "c" + CString("d"), "abcd"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_STREQ(c.want, c.got);
    }
}

TEST(String, FindsFromAStartAndReportsMissesAsMinusOne)
{
    const CString text("a.b.c");
    EXPECT_EQ(1, text.Find('.'));
    EXPECT_EQ(3, text.Find('.', 2));
    EXPECT_EQ(-1, text.Find('.', 4));
    EXPECT_EQ(-1, text.Find('x'));
    EXPECT_EQ(2, text.Find("b.c"));
    EXPECT_EQ(-1, text.Find("b.c", 3));
    EXPECT_EQ(5, text.Find("", 5)) << "an empty text is found at the end";
    EXPECT_EQ(-1, text.Find("", 6));
    EXPECT_EQ(3, text.ReverseFind('.'));
}

TEST(String, ComparesInByteOrder)
{
    struct Case
    {
        const char* lhs;
        const char* rhs;
        int want;
    } cases[] = {
        {"a", "b", -1}, {"b", "a", 1}, {"a", "a", 0},
        {"ab", "a", 1}, {"", "a", -1}, {"\x82", "a", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lhs) + " against " + c.rhs);
        EXPECT_EQ(c.want, CString(c.lhs).Compare(c.rhs));
        EXPECT_EQ(c.want < 0, CString(c.lhs) < c.rhs);
        EXPECT_EQ(c.want > 0, CString(c.lhs) > CString(c.rhs));
    }
}

TEST(String, LoadsFromTheStringTable)
{
    CString loaded;
    EXPECT_TRUE(loaded.LoadString(IDS_TEST_GREETING));
    EXPECT_STREQ("Hello from the string table", loaded);
    EXPECT_STREQ("Hello from the string table", CString(MAKEINTRESOURCEA(IDS_TEST_GREETING)));
    CString longer;
    EXPECT_TRUE(longer.LoadString(IDS_TEST_LONG)) << "longer than a first guess of a buffer";
    EXPECT_EQ(300, longer.GetLength());
    EXPECT_STREQ("end.", longer.Right(4));
    CString missing("kept");
    EXPECT_FALSE(missing.LoadString(4321));
    EXPECT_STREQ("kept", missing) << "a failed load leaves the text as it was";
}

TEST(StringCodePage, SearchAndCaseFollowTheActiveCodePage)
{
    if (const char* expected = std::getenv("PP_EXPECT_ACP"))
    {
        ASSERT_EQ(static_cast<UINT>(std::atoi(expected)), ::GetACP());
    }
    const bool bDoubleByte = ::GetACP() == 932;
    SCOPED_TRACE(bDoubleByte ? "code page 932" : "single-byte code page");
    // In code page 932, 0x95 0x5C is one character whose second byte is a backslash.
    const CString path("C:\\dir\\\x95\x5C");
    EXPECT_EQ(bDoubleByte ? 6 : 8, path.ReverseFind('\\'));
    EXPECT_EQ(bDoubleByte ? -1 : 8, path.Find('\\', 7));
    CString wide("\x82\x61");
    wide.MakeUpper();
    EXPECT_STREQ(bDoubleByte ? "\x82\x61" : "\x82\x41", wide);
}
