/*
 * Tests searching and changing text in which a character may take two bytes. The second byte can
 * have the value of a backslash or a letter, so the functions step by whole characters, told by
 * the lead_bytes argument which bytes begin a pair. Positions are still byte offsets.
 */
#include <pathpicker/framework/MbcsText.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

using namespace pathpicker;

namespace
{
// "表" is 0x95 0x5C in code page 932: its trail byte is a backslash.
const std::string kHyou = "\x95\x5C";

struct FindCase
{
    const char* label;
    std::string text;
    char ch;
    // Used by the forward search only; the reverse one looks at the whole text and still finds the
    // 'a' of abc at 0.
    size_t start;
    size_t first;
    size_t last;
};
} // namespace

// In the second row the two-byte character takes bytes 3 and 4, so the separator is at 5. A lead
// byte with nothing after it counts as a character by itself.
TEST(MbcsFind, CharacterSearchSkipsTrailBytes)
{
    const FindCase cases[] = {
        {"ascii path", "C:\\dir\\a.txt", '\\', 0, 2, 6},
        {"trail byte is no separator", "C:\\" + kHyou + "\\x", '\\', 3, 5, 5},
        {"only a trail byte matches", kHyou, '\\', 0, kMbcsNotFound, kMbcsNotFound},
        {"start past the end", "abc", 'a', 5, kMbcsNotFound, 0},
        {"empty text", "", 'a', 0, kMbcsNotFound, kMbcsNotFound},
        {"lone lead byte at the end", "a\x95", '\x95', 0, 1, 1},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   EXPECT_EQ(c.first, MbcsFindChar(c.text, c.ch, c.start, lead_bytes::Japanese));
                   EXPECT_EQ(c.last, MbcsReverseFindChar(c.text, c.ch, lead_bytes::Japanese));
               });
}

TEST(MbcsFind, SingleByteCodePageFindsEveryByte)
{
    EXPECT_EQ(1u, MbcsFindChar(kHyou, '\\', 0, lead_bytes::None));
    EXPECT_EQ(1u, MbcsReverseFindChar(kHyou, '\\', lead_bytes::None));
}

// In the second row the bytes at 1 and 2 match the needle, but 1 is a trail byte, so the match is
// at 3. An empty needle is found at start itself, even at the end of the text.
TEST(MbcsFind, SubstringStartsOnlyOnCharacterBoundaries)
{
    struct Case
    {
        const char* label;
        std::string text;
        std::string needle;
        size_t start;
        size_t want;
    } cases[] = {
        {"plain", "mailto:a@b", "@", 0, 8},
        {"match from a trail byte skipped", kHyou + "a\\a", "\\a", 0, 3},
        {"empty needle", "abc", "", 1, 1},
        {"needle longer than text", "ab", "abc", 0, kMbcsNotFound},
        {"start at end", "ab", "", 2, 2},
        {"start past end", "ab", "", 3, kMbcsNotFound},
    };
    ForEachRow(
        cases, [&](const auto& c)
        { EXPECT_EQ(c.want, MbcsFindString(c.text, c.needle, c.start, lead_bytes::Japanese)); });
}

TEST(MbcsCase, LettersChangeAndDoubleByteCharactersStay)
{
    // 0x82 0x61 is a full-width letter whose trail byte is ASCII 'a'.
    std::string text = "Ab\x82\x61z";
    MbcsMakeUpper(text, lead_bytes::Japanese);
    EXPECT_EQ("AB\x82\x61Z", text);
    MbcsMakeLower(text, lead_bytes::Japanese);
    EXPECT_EQ("ab\x82\x61z", text);
    EXPECT_EQ(0, MbcsCompareNoCase("FILE.TXT", "file.txt", lead_bytes::Japanese));
    // By plain byte values a (0x61) would come after B (0x42).
    EXPECT_LT(MbcsCompareNoCase("a", "B", lead_bytes::Japanese), 0);
    // Trail bytes 0x61 and 0x41 must not be folded as one letter in two cases.
    EXPECT_NE(0, MbcsCompareNoCase("\x82\x61", "\x82\x41", lead_bytes::Japanese));
}
