/*
 * Walks the path lists that file dialogs leave in a buffer, both the explorer style with NULs
 * between names and the old style with spaces. RunCases hands each row to WalkAll as 8-bit text
 * and again widened. WalkAll feeds the next position of one step into the following call until
 * none comes back, and compares each step with its unjoined pieces. Other tests ask whether an
 * answer was cut off, how many paths it holds, and what single steps do at chosen positions.
 */
#include <pathpicker/picker/PathListWalk.h>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace pathpicker;

using namespace std::string_literals;

namespace
{
using picker::kAllowMultiSelectFlag;
using picker::kExplorerFlag;
using picker::NextPathName;

// In this style NULs separate the names and an empty string ends the list, which shows as two NULs
// in a row.
constexpr std::uint32_t kExplorerMulti = kExplorerFlag | kAllowMultiSelectFlag;
// Without the explorer flag spaces separate the names, and a single NUL after them ends the list.
constexpr std::uint32_t kOldStyleMulti = kAllowMultiSelectFlag;

// Stands for a single-byte code page, where each byte is a whole character and 0x5C is a backslash
// wherever it occurs.
bool NoLeadBytes(unsigned char)
{
    return false;
}

// The lead bytes of code page 932 (Shift JIS).
bool Cp932LeadByte(unsigned char c)
{
    // The parameter is unsigned so that bytes from 0x80 up compare as positive numbers: 0x95 falls
    // in the first range, while 0x5C falls in neither.
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Each byte as the wide unit of the same value: the wide form of a table row, in which no
// unit is a lead byte.
std::wstring Widen(const std::string& bytes)
{
    std::wstring wide;
    // Going through unsigned char keeps 0x81 as the unit 0x0081; a signed char would be extended
    // to a negative value first.
    for (char c : bytes)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

std::vector<std::wstring> Widen(const std::vector<std::string>& texts)
{
    std::vector<std::wstring> wide;
    for (const std::string& text : texts)
        wide.push_back(Widen(text));
    return wide;
}

// Exactly the given bytes on the heap, with nothing after them, so that AddressSanitizer
// reports any read past the end.
std::vector<char> ExactBytes(const std::string& bytes)
{
    // A std::string keeps a NUL after its last character, so a read one past the end of the string
    // itself would go unnoticed.
    return std::vector<char>(bytes.begin(), bytes.end());
}

// The walk in either form, the 8-bit one with this test.
picker::PathPieces PiecesAt(std::string_view buffer, std::uint32_t flags, std::size_t pos,
                            LeadByteTest lead)
{
    return picker::NextPathPieces(buffer, flags, pos, lead);
}

// The unnamed parameter is ignored. It gives both overloads the same shape, so that the WalkAll
// template can make one call for either character type.
picker::WidePathPieces PiecesAt(std::wstring_view buffer, std::uint32_t flags, std::size_t pos,
                                LeadByteTest)
{
    return picker::NextPathPieces(buffer, flags, pos);
}

picker::PathStep StepAt(std::string_view buffer, std::uint32_t flags, std::size_t pos,
                        LeadByteTest lead)
{
    return NextPathName(buffer, flags, pos, lead);
}

picker::WidePathStep StepAt(std::wstring_view buffer, std::uint32_t flags, std::size_t pos,
                            LeadByteTest)
{
    return NextPathName(buffer, flags, pos);
}

// Every path from the start position until the position becomes null, over exactly the given
// units on the heap.
template <typename Char>
std::vector<std::basic_string<Char>> WalkAll(const std::basic_string<Char>& bytes,
                                             std::uint32_t flags, LeadByteTest lead)
{
    // The copy drops the string's own closing NUL, so a walk that relies on a terminator reads
    // past the allocation.
    const std::vector<Char> buffer(bytes.begin(), bytes.end());
    const std::basic_string_view<Char> view(buffer.data(), buffer.size());
    std::vector<std::basic_string<Char>> paths;
    // The first step is taken even for an empty buffer, which is why such a buffer yields one
    // empty path and not an empty result.
    std::optional<std::size_t> pos = 0;
    // A walk whose positions go round in a circle stops after 100 paths and then fails the
    // comparison with the expected ones.
    while (pos && paths.size() < 100)
    {
        const auto step = StepAt(view, flags, *pos, lead);
        // A next position must be the index of a unit in the buffer; one equal to the size already
        // fails. The message may dereference it because the check can fail only when a position is
        // present.
        EXPECT_TRUE(!step.next || *step.next < buffer.size())
            << "position " << *step.next << " outside a buffer of " << buffer.size();
        // The pieces lie inside the buffer and make the same path.
        const auto pieces = PiecesAt(view, flags, *pos, lead);
        // The pieces are the folder and the name before joining. Joined must add the separator by
        // the same rule as NextPathName, and Length must already count it.
        EXPECT_EQ(pieces.Joined(), step.path);
        EXPECT_EQ(pieces.Length(), step.path.size());
        EXPECT_EQ(pieces.next, step.next);
        // Non-empty pieces must be views into the buffer, not into some temporary copy. An empty
        // piece is excused because its pointer need not point there.
        for (std::basic_string_view<Char> piece : {pieces.directory, pieces.name})
            EXPECT_TRUE(piece.empty() ||
                        (piece.data() >= buffer.data() &&
                         piece.data() + piece.size() <= buffer.data() + buffer.size()));
        paths.push_back(step.path);
        pos = step.next;
    }
    return paths;
}

// One list with the paths the walk must give. Both the buffer and the expected paths are written
// as 8-bit text and widened for the second run.
struct WalkCase
{
    const char* label;
    std::string buffer;
    std::uint32_t flags;
    LeadByteTest lead;
    std::vector<std::string> expected;
    // The wide form's paths where they differ: there no unit is a lead byte.
    std::optional<std::vector<std::string>> wideExpected = std::nullopt;
};

// Each row in both character forms.
void RunCases(const std::vector<WalkCase>& cases)
{
    for (const WalkCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(WalkAll(c.buffer, c.flags, c.lead), c.expected) << "8-bit form";
        // The wide overloads ignore the lead byte test, so null is enough here. Rows without
        // wideExpected must give the same paths in both forms.
        EXPECT_EQ(WalkAll(Widen(c.buffer), c.flags, nullptr),
                  Widen(c.wideExpected.value_or(c.expected)))
            << "wide form";
    }
}

TEST(PathListWalk, ListFormsGiveOneFullPathPerName)
{
    // In the row with three files the folder fills units 0 to 6 and the names start at 8, 14 and
    // 20. When no name follows the first string, that string is itself the whole path. Without the
    // multiple selection flag nothing is split, so spaces stay in the path and text after the NUL
    // is ignored.
    RunCases({
        {"explorer, one file",
         "C:\\Docs\\a.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\Docs\\a.txt"}},
        {"explorer, three files",
         "C:\\Docs\0a.txt\0b.txt\0c.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\Docs\\a.txt", "C:\\Docs\\b.txt", "C:\\Docs\\c.txt"}},
        {"explorer, drive root",
         "C:\\\0a.txt\0b.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\a.txt", "C:\\b.txt"}},
        {"old style, two files",
         "C:\\DOCS A.TXT B.TXT\0"s,
         kOldStyleMulti,
         NoLeadBytes,
         {"C:\\DOCS\\A.TXT", "C:\\DOCS\\B.TXT"}},
        {"old style: a single NUL ends the list, whatever follows it",
         "C:\\DOCS A.TXT B.TXT\0C.TXT\0\0"s,
         kOldStyleMulti,
         NoLeadBytes,
         {"C:\\DOCS\\A.TXT", "C:\\DOCS\\B.TXT"}},
        {"old style, drive root", "C:\\ A.TXT\0"s, kOldStyleMulti, NoLeadBytes, {"C:\\A.TXT"}},
        {"old style, one file",
         "C:\\DOCS\\A.TXT\0\0"s,
         kOldStyleMulti,
         NoLeadBytes,
         {"C:\\DOCS\\A.TXT"}},
        {"no multiple selection: first string only",
         "C:\\Docs\\a.txt\0b.txt\0\0"s,
         kExplorerFlag,
         NoLeadBytes,
         {"C:\\Docs\\a.txt"}},
        {"no multiple selection, old style: spaces kept",
         "C:\\My Docs\\a b.txt\0"s,
         0,
         NoLeadBytes,
         {"C:\\My Docs\\a b.txt"}},
        {"zero-filled buffer: one empty path",
         std::string(260, '\0'),
         kExplorerMulti,
         NoLeadBytes,
         {""}},
    });
}

TEST(PathListWalk, JoinUsesTheLastBackslashOrElseTheLastSlash)
{
    // If the folder holds a backslash anywhere, only a final backslash counts as its end, so
    // C:\Docs/ gains another one. If it holds none, a final slash is enough, and C:/Docs/ is
    // joined as it is. A folder without separators, even an empty one, gains a backslash.
    RunCases({
        {"slash-terminated, no backslash",
         "C:/Docs/\0a.txt\0b.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:/Docs/a.txt", "C:/Docs/b.txt"}},
        {"a backslash anywhere decides",
         "C:\\Docs/\0a.txt\0b.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\Docs/\\a.txt", "C:\\Docs/\\b.txt"}},
        {"no separator at all",
         "Docs\0a.txt\0b.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"Docs\\a.txt", "Docs\\b.txt"}},
        {"empty directory",
         "\0a.txt\0b.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"\\a.txt", "\\b.txt"}},
    });
}

// 0x95 0x5C is one character of code page 932; its second byte is the backslash's value.
TEST(PathListWalk, DoubleByteCharactersAreNeverSplitBySeparators)
{
    // The last list of a row, where present, is for the wide form. There 0x81 followed by a space
    // is two characters, so the single old-style name becomes two names, A with 0x81 and B.TXT.
    // Some literals are broken after \x5C because a following a or b would be read as a further
    // hex digit.
    RunCases({
        {"cp932: trail byte 0x5C does not end the directory",
         "C:\\\x95\x5C\0a.txt\0b.txt\0\0"s,
         kExplorerMulti,
         Cp932LeadByte,
         {"C:\\\x95\x5C\\a.txt", "C:\\\x95\x5C\\b.txt"},
         {{"C:\\\x95\x5C"
           "a.txt",
           "C:\\\x95\x5C"
           "b.txt"}}},
        {"single-byte page: the same 0x5C is a backslash",
         "C:\\\x95\x5C\0a.txt\0b.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\\x95\x5C"
          "a.txt",
          "C:\\\x95\x5C"
          "b.txt"}},
        {"cp932: trail byte 0x2F is not a slash either",
         "C:/\x81/\0a.txt\0b.txt\0\0"s,
         kExplorerMulti,
         Cp932LeadByte,
         {"C:/\x81/\\a.txt", "C:/\x81/\\b.txt"},
         {{"C:/\x81/a.txt", "C:/\x81/b.txt"}}},
        {"cp932 old style: trail byte 0x20 does not end a name",
         "C:\\D A\x81 B.TXT\0"s,
         kOldStyleMulti,
         Cp932LeadByte,
         {"C:\\D\\A\x81 B.TXT"},
         {{"C:\\D\\A\x81", "C:\\D\\B.TXT"}}},
        {"cp932 old style: trail byte 0x20 does not end the directory",
         "C:\\\x81 D A.TXT\0"s,
         kOldStyleMulti,
         Cp932LeadByte,
         {"C:\\\x81 D\\A.TXT"},
         {{"C:\\\x81\\D", "C:\\\x81\\A.TXT"}}},
        {"cp932: a lead byte before the directory's NUL",
         "C:\\D\x81\0a.txt\0\0"s,
         kExplorerMulti,
         Cp932LeadByte,
         {"C:\\D\x81\\a.txt"}},
        {"cp932: a lead byte before a name's NUL",
         "C:\\D\0a\x81\0b.txt\0\0"s,
         kExplorerMulti,
         Cp932LeadByte,
         {"C:\\D\\a\x81", "C:\\D\\b.txt"}},
        // The old style steps character by character to find a name's end, so here a lead
        // byte could take the NUL as its second byte and run on into what follows.
        {"cp932 old style: a lead byte before the list's NUL does not swallow it",
         "C:\\D A\x81\0B.TXT\0"s,
         kOldStyleMulti,
         Cp932LeadByte,
         {"C:\\D\\A\x81"}},
        {"cp932 old style: a lead byte before the first string's NUL ends the directory",
         "C:\\D\x81\0B.TXT\0"s,
         kOldStyleMulti,
         Cp932LeadByte,
         {"C:\\D\x81\\B.TXT"}},
    });
}

// A name typed as a full path comes back in the list as it was typed.
TEST(PathListWalk, NameThatIsAFullPathComesBackAsItIs)
{
    // A name counts as full when it starts with a letter, a colon and a separator, or with two
    // backslashes; it then replaces the folder for that step only, and the next name is joined to
    // the folder again. Names that fall short are joined like others, so \b.txt gives C:\f\\b.txt.
    // The literal is broken before 1: because \01 would be one octal escape.
    RunCases({
        {"drive letter, colon, backslash",
         "C:\\folder\0a.txt\0C:\\other\\b.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\folder\\a.txt", "C:\\other\\b.txt"}},
        {"lower-case drive, forward slash",
         "C:\\folder\0d:/other/b.txt\0a.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"d:/other/b.txt", "C:\\folder\\a.txt"}},
        {"UNC name",
         "C:\\folder\0\\\\server\\share\\b.txt\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"\\\\server\\share\\b.txt"}},
        {"old style",
         "C:\\DOCS A.TXT C:\\X\\B.TXT\0"s,
         kOldStyleMulti,
         NoLeadBytes,
         {"C:\\DOCS\\A.TXT", "C:\\X\\B.TXT"}},
        {"not full: drive-relative, rooted, no letter, too short",
         "C:\\f\0C:b.txt\0\\b.txt\0"
         "1:\\b.txt\0C:\0\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\f\\C:b.txt", "C:\\f\\\\b.txt", "C:\\f\\1:\\b.txt", "C:\\f\\C:"}},
        {"cp932: a name whose second byte is 0x5C is no UNC name",
         "C:\\f\0\x95\x5C\x5C"
         "b\0\0"s,
         kExplorerMulti,
         Cp932LeadByte,
         {"C:\\f\\\x95\x5C\x5C"
          "b"},
         {{"C:\\f\\\x95\x5C\x5C"
           "b"}}},
    });
}

// A list that a dialog cut at the buffer's end, when the selection did not fit, is told apart
// from one that ends inside: the same in both forms, since no character takes a NUL.
TEST(PathListWalk, AnswerEndsInsideOnlyWhenItsTerminatorFits)
{
    struct Answer
    {
        const char* label;
        std::string buffer;
        bool endsInside;
    };
    // What counts as the end depends on the form. An explorer list with names needs two NULs, so
    // one NUL after the last name means it was cut. A single path needs just its own NUL, even as
    // the last unit of the buffer, and so do the old style and a single selection.
    const struct
    {
        std::uint32_t flags;
        std::vector<Answer> answers;
    } forms[] = {
        {kExplorerMulti,
         {{"explorer list, zero-filled after it", "C:\\D\0a\0b\0\0\0\0"s, true},
          {"explorer list ending at the buffer's end", "C:\\D\0a\0b\0\0"s, true},
          {"explorer list cut inside a name", "C:\\D\0a\0bc"s, false},
          {"explorer list cut after a name's NUL", "C:\\D\0a\0b\0"s, false}}},
        {kExplorerMulti,
         {{"single path, zero-filled after it", "C:\\D\\a.txt\0\0"s, true},
          {"single path filling the buffer", "C:\\D\\a.txt\0"s, true},
          {"single path cut", "C:\\D\\a.txt"s, false},
          {"empty buffer", ""s, false}}},
        {kOldStyleMulti,
         {{"old-style list", "C:\\D A B\0"s, true}, {"old-style list cut", "C:\\D A B"s, false}}},
        {kExplorerFlag,
         {{"no multiple selection: its NUL, whatever follows", "C:\\a\0b"s, true},
          {"no multiple selection, cut", "C:\\a"s, false}}},
    };
    for (const auto& form : forms)
    {
        for (const Answer& c : form.answers)
        {
            SCOPED_TRACE(c.label);
            // Exact heap bytes make a search for the terminator that runs past a cut list visible
            // to AddressSanitizer.
            const std::vector<char> bytes = ExactBytes(c.buffer);
            EXPECT_EQ(
                picker::AnswerEndsInside(std::string_view(bytes.data(), bytes.size()), form.flags),
                c.endsInside);
            EXPECT_EQ(picker::AnswerEndsInside(Widen(c.buffer), form.flags), c.endsInside)
                << "wide";
        }
    }
}

// What a refused selection is said to hold: the paths the walk would have handed out.
TEST(PathListWalk, AnswerPathCountCountsThePathsOfTheWalk)
{
    struct Count
    {
        const char* label;
        std::string buffer;
        std::uint32_t flags;
        std::size_t expected;
    };
    // The last two rows differ from the walk itself, which hands out one empty path for such
    // buffers; the count is 0 there.
    const Count cases[] = {
        {"three names after the directory", "C:\\D\0a\0b\0c\0\0"s, kExplorerMulti, 3},
        {"a single path in a multiple selection", "C:\\D\\a.txt\0\0"s, kExplorerMulti, 1},
        {"a single path, no multiple selection", "C:\\D\\a.txt\0"s, kExplorerFlag, 1},
        {"old-style list: space-separated names", "C:\\D a b\0"s, kOldStyleMulti, 2},
        {"an empty answer holds none", "\0\0"s, kExplorerMulti, 0},
        {"an empty buffer holds none", ""s, kExplorerMulti, 0},
    };
    for (const Count& c : cases)
        EXPECT_EQ(picker::AnswerPathCount(Widen(c.buffer), c.flags), c.expected) << c.label;
}

TEST(PathListWalk, BuffersWithoutTerminatorsEndAtTheirSize)
{
    // The end of the buffer does the work of a missing NUL: the name or path before it is still
    // returned, and no next position follows. A trailing space in the old style adds no empty
    // name, and a lead byte in the last place stays in the name without a second byte being
    // fetched.
    RunCases({
        {"explorer list cut after a name",
         "C:\\Docs\0a.txt\0b.txt"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\Docs\\a.txt", "C:\\Docs\\b.txt"}},
        {"explorer list cut after the directory's NUL",
         "C:\\Docs\\a.txt\0"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\Docs\\a.txt"}},
        {"single path without NUL",
         "C:\\Docs\\a.txt"s,
         kExplorerMulti,
         NoLeadBytes,
         {"C:\\Docs\\a.txt"}},
        {"no multiple selection, no NUL", "C:\\Docs\\a.txt"s, 0, NoLeadBytes, {"C:\\Docs\\a.txt"}},
        {"old style list without NUL",
         "C:\\DOCS A.TXT B.TXT"s,
         kOldStyleMulti,
         NoLeadBytes,
         {"C:\\DOCS\\A.TXT", "C:\\DOCS\\B.TXT"}},
        {"old style ending in a space",
         "C:\\DOCS A.TXT "s,
         kOldStyleMulti,
         NoLeadBytes,
         {"C:\\DOCS\\A.TXT"}},
        {"cp932 lead byte as the very last byte",
         "C:\\Docs\0a\x81"s,
         kExplorerMulti,
         Cp932LeadByte,
         {"C:\\Docs\\a\x81"}},
        {"empty buffer", ""s, kExplorerMulti, NoLeadBytes, {""}},
    });
}

TEST(PathListWalk, PositionAtOrPastTheEndReadsNothingOutside)
{
    // The buffer has 13 units: 7 for the folder, its NUL and 5 for the name. The positions tried
    // therefore begin at 13, the first one outside.
    const std::vector<char> buffer = ExactBytes("C:\\Docs\0a.txt"s);
    const std::string_view view(buffer.data(), buffer.size());
    // The largest position is what a position just before the buffer becomes.
    for (std::size_t pos : {buffer.size(), buffer.size() + 1, buffer.size() + 1000,
                            std::numeric_limits<std::size_t>::max()})
    {
        SCOPED_TRACE(pos);
        for (std::uint32_t flags : {kExplorerMulti, kOldStyleMulti})
        {
            // The folder is still read from the start of the buffer and joined with an empty name,
            // hence the final backslash. At the largest position, adding 1 before comparing with
            // the size would wrap to 0 and pass a bounds check.
            const picker::PathStep step = NextPathName(view, flags, pos, NoLeadBytes);
            EXPECT_EQ(step.path, "C:\\Docs\\");
            EXPECT_FALSE(step.next.has_value());
        }
    }
}

TEST(PathListWalk, StartPositionRepeatsTheWholeWalk)
{
    const std::string buffer = "C:\\Docs\0a.txt\0b.txt\0\0"s;
    const std::vector<std::string> first = WalkAll(buffer, kExplorerMulti, NoLeadBytes);
    EXPECT_EQ(WalkAll(buffer, kExplorerMulti, NoLeadBytes), first);
    // Two walks that both gave nothing would also be equal, so the number of paths is checked as
    // well.
    EXPECT_EQ(first.size(), 2u);
}

TEST(PathListWalk, PositionsPointAtTheNextName)
{
    const std::string bytes = "C:\\Docs\0a.txt\0bb.txt\0\0"s;
    const std::vector<char> buffer = ExactBytes(bytes);
    const std::string_view view(buffer.data(), buffer.size());
    const picker::PathStep first = NextPathName(view, kExplorerMulti, 0, NoLeadBytes);
    // The next lines dereference the position, so the test has to stop here if there is none.
    ASSERT_TRUE(first.next.has_value());
    // The position is the index of the name's first unit, here 14: the folder and its NUL take 8
    // units, a.txt and its NUL another 6.
    EXPECT_EQ(*first.next, bytes.find("bb.txt"));
    const picker::PathStep second = NextPathName(view, kExplorerMulti, *first.next, NoLeadBytes);
    // A step from the middle of the list goes back to the buffer's start for the folder, so the
    // caller must pass the whole buffer each time and not the rest from the position on.
    EXPECT_EQ(second.path, "C:\\Docs\\bb.txt");
    EXPECT_FALSE(second.next.has_value());
}
} // namespace
