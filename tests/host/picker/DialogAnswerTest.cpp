/*
 * Packs chosen paths into the NUL-separated list that Windows file dialogs write, then checks it
 * by reading it back. ChosenPaths builds the list with its offsets and title, Walked steps through
 * it with NextPathName, and the paths that come out must equal those that went in, so packing and
 * walk are held to one format. Further tables cover refused choices, folder paths, and filter
 * lists split into pairs of description and pattern.
 */
#include <pathpicker/picker/DialogAnswer.h>
#include <pathpicker/picker/PathListWalk.h>

#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pathpicker;
using namespace std::string_literals;

namespace
{
using picker::ChosenPaths;
using picker::FilterPair;
using picker::FilterPairs;
using picker::kAllowMultiSelectFlag;
using picker::kExplorerFlag;

constexpr std::uint32_t kSingle = kExplorerFlag;
// With this flag a list ends in two NULs even when it holds a single path; with kSingle it ends in
// one.
constexpr std::uint32_t kMultiple = kExplorerFlag | kAllowMultiSelectFlag;

// Every path the walk hands out of the list, as the picker's GetNextPathName does.
std::vector<std::wstring> Walked(const picker::DialogAnswer& answer)
{
    std::vector<std::wstring> paths;
    std::optional<std::size_t> at = 0;
    // The cap of 100 ends the loop if the positions never run out, so a walk that circles shows up
    // as a failed comparison and not as a hang.
    while (at && paths.size() < 100)
    {
        picker::WidePathStep step = picker::NextPathName(answer.list, answer.flags, *at);
        paths.push_back(step.path);
        at = step.next;
    }
    return paths;
}

struct LayoutCase
{
    const char* label;
    std::vector<std::wstring> paths;
    std::uint32_t flags;
    std::wstring list;
    // Index in characters of the file name, 8 in C:\Docs\a.txt. With several files it is the first
    // name after the folder's NUL: 7 characters and the NUL again give 8.
    std::size_t fileOffset;
    // Index just past the last dot of the name, 7 in C:\a.b.c. It is 0 when the name has no dot or
    // when several files are chosen.
    std::size_t fileExtension;
    std::wstring title;
};

TEST(ChosenPaths, LaysOutTheChoiceAsTheFileDialogsDo)
{
    const std::wstring longName(300, L'n');
    // The first path's folder heads the list, and a path is shortened only if joining it back with
    // a backslash gives the same text. So C:\Docs/a.txt is written whole, and C:\Docs\b.txt is not
    // cut against C:\Doc, although the two begin alike.
    const LayoutCase cases[] = {
        {"one file", {L"C:\\Docs\\a.txt"}, kSingle, L"C:\\Docs\\a.txt\0"s, 8, 10, L"a.txt"},
        {"one file in a list's form",
         {L"C:\\Docs\\a.txt"},
         kMultiple,
         L"C:\\Docs\\a.txt\0\0"s,
         8,
         10,
         L"a.txt"},
        {"the last dot is the extension's",
         {L"C:\\a.b.c"},
         kSingle,
         L"C:\\a.b.c\0"s,
         3,
         7,
         L"a.b.c"},
        {"a dot in a folder is no extension",
         {L"C:\\v1.2\\file"},
         kSingle,
         L"C:\\v1.2\\file\0"s,
         8,
         0,
         L"file"},
        {"three files",
         {L"C:\\Docs\\a.txt", L"C:\\Docs\\b.txt", L"C:\\Docs\\c.txt"},
         kMultiple,
         L"C:\\Docs\0a.txt\0b.txt\0c.txt\0\0"s,
         8,
         0,
         L""},
        {"files at a drive's root",
         {L"C:\\a.txt", L"C:\\b.txt"},
         kMultiple,
         L"C:\\\0a.txt\0b.txt\0\0"s,
         4,
         0,
         L""},
        {"a file of another folder is written whole",
         {L"C:\\Docs\\a.txt", L"D:\\x\\b.txt"},
         kMultiple,
         L"C:\\Docs\0a.txt\0D:\\x\\b.txt\0\0"s,
         8,
         0,
         L""},
        {"a file of a subfolder keeps its folder",
         {L"C:\\Docs\\a.txt", L"C:\\Docs\\sub\\b.txt"},
         kMultiple,
         L"C:\\Docs\0a.txt\0sub\\b.txt\0\0"s,
         8,
         0,
         L""},
        {"a folder whose name begins another's",
         {L"C:\\Doc\\a.txt", L"C:\\Docs\\b.txt"},
         kMultiple,
         L"C:\\Doc\0a.txt\0C:\\Docs\\b.txt\0\0"s,
         7,
         0,
         L""},
        {"a slash is a separator too",
         {L"C:\\Docs/a.txt", L"C:\\Docs/b.txt"},
         kMultiple,
         L"C:\\Docs\0C:\\Docs/a.txt\0C:\\Docs/b.txt\0\0"s,
         8,
         0,
         L""},
        {"UNC paths",
         {L"\\\\srv\\share\\a", L"\\\\srv\\share\\b"},
         kMultiple,
         L"\\\\srv\\share\0a\0b\0\0"s,
         12,
         0,
         L""},
        {"a path past MAX_PATH",
         {L"C:\\" + longName},
         kSingle,
         L"C:\\" + longName + L'\0',
         3,
         0,
         longName},
    };
    ForEachRow(cases,
               [](const LayoutCase& c)
               {
                   const auto answer = ChosenPaths(c.paths, c.flags);
                   // Leaves this row before the dereferences below, which are undefined on an
                   // empty optional.
                   ASSERT_TRUE(answer.has_value());
                   EXPECT_EQ(answer->outcome, picker::AnswerOutcome::Chosen);
                   EXPECT_EQ(answer->result, picker::kResultOk);
                   EXPECT_EQ(answer->list, c.list);
                   EXPECT_EQ(answer->fileOffset, c.fileOffset);
                   EXPECT_EQ(answer->fileExtension, c.fileExtension);
                   EXPECT_EQ(answer->fileTitle, c.title);
                   EXPECT_EQ(Walked(*answer), c.paths) << "the walk gives back every path";
                   EXPECT_TRUE(picker::AnswerEndsInside(answer->list, answer->flags));
               });
}

TEST(ChosenPaths, RefusesWhatTheWalkCouldNotGiveBack)
{
    // The second column holds the flags to pass, not an expected result, since each row expects a
    // refusal. A NUL inside a path would cut it short on reading, and one bad path refuses the
    // whole choice.
    const Row<std::vector<std::wstring>, std::uint32_t> cases[] = {
        {"nothing chosen", {}, kMultiple},
        {"an empty path", {L""}, kSingle},
        {"a relative path", {L"Docs\\a.txt"}, kSingle},
        {"a path with a NUL", {L"C:\\a\0b"s}, kSingle},
        {"a path ending in its separator", {L"C:\\Docs\\"}, kSingle},
        {"a root alone", {L"C:\\"}, kSingle},
        {"a path ending in a slash after its last backslash", {L"C:\\Docs\\a/"}, kSingle},
        {"two paths without the multiple flag", {L"C:\\a", L"C:\\b"}, kSingle},
        {"a bad path among good ones", {L"C:\\a", L"b"}, kMultiple},
    };
    ForEachRow(cases, [](const auto& c) { EXPECT_FALSE(ChosenPaths(c.in, c.want).has_value()); });
}

TEST(IsPickedFolderPath, TakesOnlyPathsThatCanNameAFolder)
{
    const Row<std::wstring, bool> cases[] = {
        {"a folder", L"C:\\Docs", true},
        {"a drive's root", L"C:\\", true},
        {"a UNC share", L"\\\\srv\\share", true},
        {"a folder ending in its separator", L"C:\\users\\root\\Desktop\\", false},
        {"a relative path", L"Docs", false},
        {"an empty path", L"", false},
        {"a path with a NUL", L"C:\\a\0b"s, false},
    };
    ExpectRows(cases, [](const std::wstring& path) { return picker::IsPickedFolderPath(path); });
}

TEST(FilterPairs, ReadsTheSystemsFormAsPairs)
{
    using Pairs = std::optional<std::vector<FilterPair>>;
    // An empty vector and nullopt differ: a list that starts with the empty string is valid and
    // has no pairs, while a description without a pattern spoils the whole list, even after a good
    // pair. The s suffix keeps the embedded NULs in the string's length.
    const Row<std::wstring, Pairs> cases[] = {
        {"two pairs", L"Text\0*.txt\0All\0*.*\0\0"s,
         std::vector<FilterPair>{{L"Text", L"*.txt"}, {L"All", L"*.*"}}},
        {"ended by the text's end", L"Text\0*.txt"s, std::vector<FilterPair>{{L"Text", L"*.txt"}}},
        {"nothing after the empty string is read", L"A\0*.a\0\0B\0"s,
         std::vector<FilterPair>{{L"A", L"*.a"}}},
        {"an empty list", L"\0"s, std::vector<FilterPair>{}},
        {"a description without its pattern", L"Text\0*.txt\0All\0\0"s, std::nullopt},
        {"a description at the text's end", L"Text"s, std::nullopt},
        {"an empty pattern", L"Text\0\0*.txt\0\0"s, std::nullopt},
    };
    ExpectRows(cases, [](const std::wstring& list) { return FilterPairs(list); });
}
} // namespace
