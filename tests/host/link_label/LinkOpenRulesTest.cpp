#include <pathpicker/controls/link_label/LinkOpenRules.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

using namespace pathpicker;

namespace
{
using link_label::BuildFallbackCommand;
using link_label::HelpViewerPath;
using link_label::OpenErrorMessage;
using link_label::OpenErrorText;

// A made-up double-byte code page in which 0x81 starts a character of two bytes.
bool Lead81(unsigned char c)
{
    return c == 0x81;
}

TEST(BuildFallbackCommand, CutsBeforeThePlaceholderAndQuotesTheTarget)
{
    struct Case
    {
        const char* label;
        const char* command;
        LeadByteTest lead;
        const char* expected;
    } cases[] = {
        {"quoted placeholder, further arguments dropped", "\"C:\\b.exe\" \"%1\" -new",
         lead_bytes::None, "\"C:\\b.exe\"  \"http://x/\""},
        {"unquoted placeholder", "C:\\b.exe %1", lead_bytes::None, "C:\\b.exe  \"http://x/\""},
        {"no placeholder keeps the whole command", "C:\\b.exe -url", lead_bytes::None,
         "C:\\b.exe -url \"http://x/\""},
        {"empty command", "", lead_bytes::None, " \"http://x/\""},
        {"quoted placeholder wins over an earlier unquoted one", "b.exe %1 \"%1\"",
         lead_bytes::None, "b.exe %1  \"http://x/\""},
        {"placeholder inside a double-byte character is skipped", "\x81%1.exe %1", Lead81,
         "\x81%1.exe  \"http://x/\""},
        {"same bytes in a single-byte code page", "\x81%1.exe %1", lead_bytes::None,
         "\x81 \"http://x/\""},
        {"a quote that ends a double-byte character leaves the placeholder unquoted",
         "a\x81\"%1\" %1", Lead81, "a\x81\" \"http://x/\""},
        {"lead byte as the last byte", "b.exe \x81", Lead81, "b.exe \x81 \"http://x/\""},
        {"placeholder right after a double-byte character", "\x81\x40%1", Lead81,
         "\x81\x40 \"http://x/\""},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   const auto line = BuildFallbackCommand(c.command, "http://x/", c.lead);
                   ASSERT_TRUE(line.has_value());
                   EXPECT_EQ(*line, c.expected);
               });
}

TEST(BuildFallbackCommand, RefusesATargetThatCouldCloseItsQuotes)
{
    const char* targets[] = {"http://x/\" -evil", "\"", "a\"b"};
    for (const char* target : targets)
    {
        SCOPED_TRACE(target);
        EXPECT_FALSE(BuildFallbackCommand("b.exe \"%1\"", target, lead_bytes::None).has_value());
    }
}

TEST(BuildFallbackCommand, RefusesALineLongerThanItsBuffer)
{
    // A buffer of 520 bytes holds 519 characters: "b.exe", a space and two quotes leave 511.
    const std::size_t fits = 511;
    const auto longest = BuildFallbackCommand("b.exe", std::string(fits, 'a'), lead_bytes::None);
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->size(), 519u);
    EXPECT_FALSE(BuildFallbackCommand("b.exe", std::string(fits + 1, 'a'), lead_bytes::None));
    EXPECT_FALSE(BuildFallbackCommand(std::string(600, 'c'), "t", lead_bytes::None));
}

// The wide line has no lead bytes to leave partial, and its bound is in characters.
TEST(BuildFallbackCommand, WideLineQuotesTheTargetAndKeepsItsBoundInCharacters)
{
    EXPECT_EQ(BuildFallbackCommand(L"b.exe \"%1\" -x", L"u:\u65e5\x81", lead_bytes::Japanese),
              L"b.exe  \"u:\u65e5\x81\"");
    EXPECT_EQ(BuildFallbackCommand(L"b.exe %1", L"C:\\\x95\\", lead_bytes::Japanese),
              L"b.exe  \"C:\\\x95\\\\\"");
    EXPECT_FALSE(BuildFallbackCommand(L"b.exe", L"a\"b", lead_bytes::None));
    const auto longest =
        BuildFallbackCommand(L"b.exe", std::wstring(511, L'\u03b1'), lead_bytes::None);
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->size(), 519u);
    EXPECT_FALSE(BuildFallbackCommand(L"b.exe", std::wstring(512, L'\u03b1'), lead_bytes::None));
}

TEST(OpenErrorText, TextForEveryCodeAndUnknownCodes)
{
    struct Case
    {
        int code;
        const char* expected;
    } cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {13, "The link target cannot be passed to a program:\nit begins with a hyphen or holds a "
             "quotation mark."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE "
             "transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, "Unknown Error (1) occurred."},
        {33, "Unknown Error (33) occurred."},
        {-7, "Unknown Error (-7) occurred."},
        {INT_MIN, "Unknown Error (-2147483648) occurred."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(OpenErrorText(c.code), c.expected);
    }
}

TEST(TargetTooLongForShell, OnlyWhereTheShellOverrunsLongNames)
{
    EXPECT_FALSE(link_label::TargetTooLongForShell(763, true));
    EXPECT_TRUE(link_label::TargetTooLongForShell(764, true));
    EXPECT_TRUE(link_label::TargetTooLongForShell(100000, true));
    EXPECT_FALSE(link_label::TargetTooLongForShell(764, false));
    EXPECT_FALSE(link_label::TargetTooLongForShell(100000, false));
}

TEST(OpenErrorMessage, PrefixThenTheReason)
{
    EXPECT_EQ(OpenErrorMessage(26), "Unable to open hyperlink:\n\nA sharing violation occurred. ");
    EXPECT_EQ(OpenErrorMessage(-1), "Unable to open hyperlink:\n\nUnknown Error (-1) occurred.");
}

TEST(HelpViewerPath, AppendsTheViewerWhileItFitsTheBuffer)
{
    EXPECT_EQ(HelpViewerPath("C:\\windows", 260), "C:\\windows\\winhlp32.exe");
    // With "\\winhlp32.exe" (13 characters) the path is 259 characters, the most 260 bytes hold.
    const std::string longest(246, 'd');
    EXPECT_EQ(HelpViewerPath(longest, 260)->size(), 259u);
    EXPECT_FALSE(HelpViewerPath(longest + "d", 260).has_value());
}
} // namespace
