/*
 * Checks the rules for opening a link's target: finding the program in a registered command,
 * building the command line that starts it, and wording the message when opening fails.
 * FindProgramPart yields a program name and the offset where its text ends in the command;
 * BuildProgramCommand takes a name and the arguments after it and adds the quoted target, while
 * BuildFallbackCommand works on the whole command in one go. Files are answered by a callback and
 * code pages by a lead-byte test, so the results do not depend on the machine's disk or locale.
 * Builders return an empty optional when they refuse, never a shortened line.
 */
#include <pathpicker/controls/link_label/LinkOpenRules.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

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
    // The parameter is unsigned because a plain char may be signed, in which case the byte 0x81
    // would be -127 and never match.
    return c == 0x81;
}

// The result is the text before the placeholder, one space, then the target in quotes. The blank
// that stood before the placeholder is kept, which is why many expected lines show two spaces. A
// quoted placeholder is looked for first, over the whole command, and an unquoted one is used when
// there is none.
TEST(BuildFallbackCommand, CutsBeforeThePlaceholderAndQuotesTheTarget)
{
    struct Case
    {
        const char* label;
        const char* command;
        // The same bytes are cut at different places depending on this test: with 0x81 as a lead
        // byte, the % after it is the second half of a character and the search goes on to the
        // next %1.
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
                   // A failed assertion returns from the lambda, so the dereference below is not
                   // reached and the remaining rows still run.
                   ASSERT_TRUE(line.has_value());
                   EXPECT_EQ(*line, c.expected);
               });
}

// A quotation mark inside the target would end the quoted argument early, and the started program
// would read what follows as further arguments. The target is refused as a whole rather than
// escaped.
TEST(BuildFallbackCommand, RefusesATargetThatCouldCloseItsQuotes)
{
    const char* targets[] = {"http://x/\" -evil", "\"", "a\"b"};
    for (const char* target : targets)
    {
        // These rows have no label, so the target itself identifies a failing one.
        SCOPED_TRACE(target);
        EXPECT_FALSE(BuildFallbackCommand("b.exe \"%1\"", target, lead_bytes::None).has_value());
    }
}

TEST(BuildFallbackCommand, RefusesALineLongerThanItsBuffer)
{
    // A buffer of 520 bytes holds 519 characters: "b.exe", a space and two quotes leave 511.
    const std::size_t fits = 511;
    // 5 + 1 + 2 + 511 makes 519 characters, and the terminating null takes the last byte.
    const auto longest = BuildFallbackCommand("b.exe", std::string(fits, 'a'), lead_bytes::None);
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->size(), 519u);
    EXPECT_FALSE(BuildFallbackCommand("b.exe", std::string(fits + 1, 'a'), lead_bytes::None));
    // Here the command alone is over the limit, however short the target is.
    EXPECT_FALSE(BuildFallbackCommand(std::string(600, 'c'), "t", lead_bytes::None));
}

// The wide line has no lead bytes to leave partial, and its bound is in characters.
TEST(BuildFallbackCommand, WideLineQuotesTheTargetAndKeepsItsBoundInCharacters)
{
    // In a wide string 0x81 is a character of its own, so the line is accepted although the
    // lead-byte test passed in is the Japanese one.
    EXPECT_EQ(BuildFallbackCommand(L"b.exe \"%1\" -x", L"u:\u65e5\x81", lead_bytes::Japanese),
              L"b.exe  \"u:\u65e5\x81\"");
    // As narrow text 0x95 would take the backslash as its second byte. In wide text the backslash
    // is a real one at the end of the target and has to be doubled, or it would escape the closing
    // quote.
    EXPECT_EQ(BuildFallbackCommand(L"b.exe %1", L"C:\\\x95\\", lead_bytes::Japanese),
              L"b.exe  \"C:\\\x95\\\\\"");
    EXPECT_FALSE(BuildFallbackCommand(L"b.exe", L"a\"b", lead_bytes::None));
    // These characters take more than one byte each, so a bound counted in bytes would refuse this
    // line.
    const auto longest =
        BuildFallbackCommand(L"b.exe", std::wstring(511, L'\u03b1'), lead_bytes::None);
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->size(), 519u);
    EXPECT_FALSE(BuildFallbackCommand(L"b.exe", std::wstring(512, L'\u03b1'), lead_bytes::None));
}

// The line breaks and the trailing space of code 26 belong to the expected text. Unlisted codes
// show their number; INT_MIN is among them because its magnitude does not fit an int, so code that
// negated it before printing would overflow.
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

// With the flag set, 763 is the longest length accepted. With it clear, length does not matter.
TEST(TargetTooLongForShell, OnlyWhereTheShellOverrunsLongNames)
{
    EXPECT_FALSE(link_label::TargetTooLongForShell(763, true));
    EXPECT_TRUE(link_label::TargetTooLongForShell(764, true));
    EXPECT_TRUE(link_label::TargetTooLongForShell(100000, true));
    EXPECT_FALSE(link_label::TargetTooLongForShell(764, false));
    EXPECT_FALSE(link_label::TargetTooLongForShell(100000, false));
}

// The reason is the text of OpenErrorText unaltered, including its trailing space, and a code
// without a text of its own still gives a complete message.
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
    // One character more leaves no room for the terminating null, and the result is empty rather
    // than a cut path.
    EXPECT_FALSE(HelpViewerPath(longest + "d", 260).has_value());
}

// The files a test machine holds, answered as the class answers: whole names only.
link_label::ProgramExists FilesExist(std::vector<std::string> files)
{
    // The list is moved into the lambda, so the returned callback owns it and can outlive the
    // argument. Names are compared exactly, including case, and an empty list answers no to
    // everything.
    return [files = std::move(files)](std::string_view name)
    { return std::find(files.begin(), files.end(), name) != files.end(); };
}

// Two blanks in the path give an unquoted command three possible readings: C:\Program, C:\Program
// Files\Some and the full name.
const std::string kBrowser = "C:\\Program Files\\Some App\\browser.exe";

// A quoted program is taken from between its quotes and asked about once. An unquoted one is tried
// at the blanks before the placeholder or the next quote, and the longest name that exists wins.
// The end offset counts characters of the command, not of the name: "C:\Some App\browser" ends at
// 21, its 19 characters plus two quotes, while the name returned has 23 because .exe was added.
TEST(FindProgramPart, ReadsTheProgramAsTheShellDoes)
{
    using Part = link_label::ProgramPart<char>;
    struct Case
    {
        const char* label;
        std::string command;
        // Some rows list files that must not be chosen, such as .exe for an empty command, which
        // would be found if .exe were added to an empty name.
        std::vector<std::string> files;
        std::optional<Part> expected;
        // Defaulted so that single-byte rows can leave it out. In the 0x5C row, taking that byte
        // for a separator would leave c as the last part, without an extension, and c.exe would be
        // asked for instead of the listed file.
        LeadByteTest lead = lead_bytes::None;
    } cases[] = {
        {"quoted, with spaces and arguments",
         "\"" + kBrowser + "\" -new \"%1\"",
         {kBrowser},
         Part{kBrowser, kBrowser.size() + 2}},
        {"quoted and missing: no prefix of it is tried",
         "\"" + kBrowser + "\" %1",
         {"C:\\Program.exe"},
         std::nullopt},
        {"quoted without an extension gets .exe",
         "\"C:\\Some App\\browser\" %1",
         {"C:\\Some App\\browser.exe"},
         Part{"C:\\Some App\\browser.exe", 21}},
        {"unquoted with spaces", kBrowser + " %1", {kBrowser}, Part{kBrowser, kBrowser.size()}},
        {"the longest existing wins over shorter ones beside it",
         kBrowser + " %1",
         {"C:\\Program.exe", "C:\\Program Files\\Some.exe", kBrowser},
         Part{kBrowser, kBrowser.size()}},
        {"the named program missing: the longest that exists",
         kBrowser + " %1",
         {"C:\\Program.exe"},
         Part{"C:\\Program.exe", 10}},
        {"nothing exists", kBrowser + " %1", {}, std::nullopt},
        {"arguments after the program",
         kBrowser + " -new  -window %1 -x",
         {kBrowser},
         Part{kBrowser, kBrowser.size()}},
        {"a quoted argument ends the words",
         kBrowser + " \"-x y\" %1",
         {kBrowser, kBrowser + " \"-x y\"", kBrowser + " \"-x"},
         Part{kBrowser, kBrowser.size()}},
        {"no placeholder: the whole command is a candidate",
         "C:\\Some App\\b.exe",
         {"C:\\Some App\\b.exe", "C:\\Some.exe"},
         Part{"C:\\Some App\\b.exe", 17}},
        {"placeholder right after the program", "C:\\b.exe%1", {"C:\\b.exe"}, Part{"C:\\b.exe", 8}},
        {"quoted placeholder right after the program",
         "C:\\b.exe\"%1\"",
         {"C:\\b.exe"},
         Part{"C:\\b.exe", 8}},
        {"candidates stop at the placeholder",
         "C:\\Some %1 App\\b.exe",
         {"C:\\Some %1 App\\b.exe"},
         std::nullopt},
        {"placeholder alone", "%1", {".exe", "%1.exe"}, std::nullopt},
        {"a name without extension is asked with .exe only",
         "C:\\Some App\\browser %1",
         {"C:\\Some App\\browser"},
         std::nullopt},
        {"a name with another extension is asked as it is",
         "C:\\Some App\\run.cmd %1",
         {"C:\\Some App\\run.cmd.exe", "C:\\Some App\\run.cmd"},
         Part{"C:\\Some App\\run.cmd", 19}},
        {"the extension belongs to the last part",
         "C:\\v1.2\\browser %1",
         {"C:\\v1.2\\browser.exe"},
         Part{"C:\\v1.2\\browser.exe", 15}},
        {"leading blanks skipped, a tab ends a word",
         " \tC:\\b.exe\t-x %1",
         {"C:\\b.exe"},
         Part{"C:\\b.exe", 10}},
        {"a bare name", "browser -nohome", {"browser.exe"}, Part{"browser.exe", 7}},
        {"empty", "", {".exe"}, std::nullopt},
        {"only spaces", "   ", {".exe"}, std::nullopt},
        {"empty quotes", "\"\" %1", {".exe"}, std::nullopt},
        {"an opening quote never closed",
         "\"" + kBrowser + " %1",
         {"C:\\Program.exe", kBrowser},
         std::nullopt},
        {"a quote inside an unquoted word",
         "C:\\Program Files\\\"Some App\"\\browser.exe %1",
         {"C:\\Program.exe"},
         std::nullopt},
        {"a second byte 0x5C is no separator",
         "C:\\x\\a.b\x95\x5C"
         "c %1",
         {"C:\\x\\a.b\x95\x5C"
          "c"},
         Part{"C:\\x\\a.b\x95\x5C"
              "c",
              11},
         lead_bytes::Japanese},
        {"a placeholder inside a two-byte character is text",
         "\x81%1.exe %1",
         {"\x81%1.exe"},
         Part{"\x81%1.exe", 7},
         Lead81},
    };
    ForEachRow(cases,
               [&](const Case& c)
               {
                   const auto part =
                       link_label::FindProgramPart(c.command, FilesExist(c.files), c.lead);
                   // Comparing presence first keeps the checks below from reading an empty
                   // expectation; on a mismatch the message shows which name was found.
                   ASSERT_EQ(part.has_value(), c.expected.has_value())
                       << (part ? part->name : std::string("no program"));
                   if (part)
                   {
                       EXPECT_EQ(part->name, c.expected->name);
                       EXPECT_EQ(part->end, c.expected->end);
                   }
               });
}

TEST(FindProgramPart, WideCommandReadAlike)
{
    const std::wstring browser = L"C:\\Program Files\\\u65e5 App\\browser.exe";
    // C:\Program.exe exists here too, so the unquoted command shows that the longer name wins, and
    // the last check shows that a missing quoted program does not fall back to the shorter one.
    const link_label::WideProgramExists exists = [&](std::wstring_view name)
    { return name == browser || name == L"C:\\Program.exe"; };
    const auto unquoted = link_label::FindProgramPart(browser + L" %1", exists, lead_bytes::None);
    ASSERT_TRUE(unquoted.has_value());
    EXPECT_EQ(unquoted->name, browser);
    EXPECT_EQ(unquoted->end, browser.size());
    // The name is given without an extension, and it matches because .exe is added before asking.
    const auto quoted = link_label::FindProgramPart(
        L"\"C:\\Program Files\\\u65e5 App\\browser\" %1", exists, lead_bytes::None);
    ASSERT_TRUE(quoted.has_value());
    EXPECT_EQ(quoted->name, browser);
    EXPECT_FALSE(
        link_label::FindProgramPart(L"\"C:\\Program Files\\x\" %1", exists, lead_bytes::None));
}

// The program is put in quotes so that blanks in its path do not split it. The arguments are then
// cut at the placeholder as in the fallback command, and whatever follows the placeholder is
// dropped.
TEST(BuildProgramCommand, QuotesTheProgramAndPassesTheTargetAsOneArgument)
{
    struct Case
    {
        const char* label;
        std::string arguments;
        std::optional<std::string> expected;
    } cases[] = {
        {"the space before the placeholder stays", " %1", "\"" + kBrowser + "\"  \"http://x/\""},
        {"arguments before the placeholder kept, after it dropped", " -new \"%1\" -x",
         "\"" + kBrowser + "\" -new  \"http://x/\""},
        {"placeholder right after the program", "%1", "\"" + kBrowser + "\" \"http://x/\""},
        {"no arguments", "", "\"" + kBrowser + "\" \"http://x/\""},
    };
    ForEachRow(cases,
               [&](const Case& c)
               {
                   EXPECT_EQ(link_label::BuildProgramCommand(kBrowser, c.arguments, "http://x/",
                                                             lead_bytes::None),
                             c.expected);
               });
}

TEST(BuildProgramCommand, RefusesWhatCouldNotBeReadBack)
{
    // A quote in the program name would close the quotes around it too early.
    EXPECT_FALSE(link_label::BuildProgramCommand("C:\\a\"b.exe", " %1", "t", lead_bytes::None));
    EXPECT_FALSE(link_label::BuildProgramCommand("", " %1", "t", lead_bytes::None));
    // The name ends in half a character, which would swallow the closing quote as its second byte.
    EXPECT_FALSE(link_label::BuildProgramCommand("C:\\a\x81", " %1", "t", lead_bytes::Japanese));
    EXPECT_FALSE(link_label::BuildProgramCommand("b.exe", " %1", "a\"b", lead_bytes::None));
    // 520 bytes hold 519 characters: the quoted "b.exe" and the quoted target after a space
    // leave 509.
    const auto longest =
        link_label::BuildProgramCommand("b.exe", "", std::string(509, 'a'), lead_bytes::None);
    // The quoted program takes 7 characters, the space 1 and the quoted target 511, which makes
    // 519.
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->size(), 519u);
    EXPECT_FALSE(
        link_label::BuildProgramCommand("b.exe", "", std::string(510, 'a'), lead_bytes::None));
    // A character outside ASCII in a wide program name passes through unchanged.
    EXPECT_EQ(link_label::BuildProgramCommand(L"C:\\\u65e5.exe", L" %1", L"t", lead_bytes::None),
              L"\"C:\\\u65e5.exe\"  \"t\"");
}
} // namespace
