#include "framework/Afx.h"

#include <gtest/gtest.h>

TEST(String, FormatAndBufferRoundTrip)
{
    CString s;
    s.Format("%s=%d", "id", 1000);
    EXPECT_STREQ("id=1000", s);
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
