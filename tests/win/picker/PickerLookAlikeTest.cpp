// Names the 8-bit code page cannot hold, chosen in the real dialogs under code page 1252: the
// system would map some of their letters to look-alikes that name other files.
#include <pathpicker/picker/CPathPicker.h>

#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/TestText.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef UNICODE

using namespace pp::test;

namespace
{
// Runs the Open dialog, the Save As dialog and the folder browser on real temporary folders, and
// checks what the picker reports for names outside code page 1252. A scripted set of steps answers
// each dialog while the picker's call blocks; the picker is read once that call has returned. Open
// and Save As still succeed with such a name but flag it, and the path they give must match
// nothing on disk. The folder browser turns such a choice into a cancel. The tests build only
// without UNICODE, where paths are 8-bit.
const char kFilter[] = "All files\0*.*\0";
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT;

class LookAlikeNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected bytes hold for this code page only; a skip raised in SetUp keeps the test
        // body from running.
        if (GetACP() != 1252)
            GTEST_SKIP() << "written for code page 1252, not " << GetACP();
    }
};

bool NamesAFile(const std::string& path)
{
    // True for folders as well as files. A failed query for whatever reason counts as no file,
    // including a path with a '?', which Windows allows in no file name.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct WalkedPath
{
    std::string path;
    bool unrepresentable;
};

std::vector<WalkedPath> WalkTellingApart(const CPathPicker& picker)
{
    std::vector<WalkedPath> paths;
    POSITION pos = picker.GetStartPosition();
    // The cap ends the walk even if the position never becomes null, so a broken walk fails on its
    // count instead of hanging.
    while (pos != nullptr && paths.size() < 100)
    {
        // Must be asked before GetNextPathName, which moves pos on: afterwards the answer would
        // belong to the next path, or pos would be null.
        const bool unrepresentable = picker.IsPathUnrepresentable(pos) != FALSE;
        paths.push_back({picker.GetNextPathName(pos).str(), unrepresentable});
    }
    return paths;
}

TEST_F(LookAlikeNames, OpenGivesHeldNamesExactlyAndTellsTheOthersApart)
{
    // "a.txt" beside "α.txt", where the 8-bit dialog's "α" would read as "a".
    const std::vector<std::string> names = {"plain.txt", "café.txt",       "αβγ.txt", "жук.txt",
                                            "日本.txt",  "\U0001F600.txt", "a.txt",   "α.txt"};
    // All eight files exist in every case, so "α.txt" chosen alone but read as "a.txt" would still
    // name a real file and be caught.
    TempFolder folder("pp_lookalike", names);
    const std::string dir = folder.Path();
    // Entries of expected pair with chosen by index. They are in code page bytes, so "é" is the
    // single byte 0xE9.
    const struct
    {
        const char* label;
        std::vector<std::string> chosen;
        // Empty for a name the code page cannot hold.
        std::vector<std::string> expected;
    } cases[] = {
        {"each kind in one selection",
         {names[0], names[1], names[2], names[3], names[4], names[5]},
         {dir + "\\plain.txt", dir + "\\caf\xe9.txt", "", "", "", ""}},
        {"only the Greek alpha beside a", {names[7]}, {""}},
        {"the Greek alpha with a", {names[7], names[6]}, {"", dir + "\\a.txt"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
        int result = 0;
        {
            // The first step moves the dialog into the folder, so the second can give bare names;
            // these go in as wide text to keep letters that code page 1252 lacks.
            ModalSteps script({TypeAndAccept(dir), TypeAndAccept(ToWide(QuotedList(c.chosen)))});
            result = picker.DoModal();
            EXPECT_TRUE(script.Finished());
        }
        ASSERT_EQ(result, IDOK);
        // One such name is enough to set the picker-wide flag: "α.txt" with "a.txt" expects it
        // set, though only the first path is flagged.
        const bool anyUnrepresentable =
            std::find(c.expected.begin(), c.expected.end(), "") != c.expected.end();
        EXPECT_EQ(picker.IsNameUnrepresentable() != FALSE, anyUnrepresentable);
        const std::vector<WalkedPath> paths = WalkTellingApart(picker);
        // Stops here on a mismatch, since the loop below indexes expected by the position in
        // paths.
        ASSERT_EQ(paths.size(), c.expected.size());
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            SCOPED_TRACE(paths[i].path);
            EXPECT_EQ(paths[i].unrepresentable, c.expected[i].empty());
            if (c.expected[i].empty())
                EXPECT_FALSE(NamesAFile(paths[i].path)) << "names another file";
            else
                EXPECT_EQ(paths[i].path, c.expected[i]);
        }
    }
}

TEST_F(LookAlikeNames, SaveAsAlphaBesideAIsToldApartAndNamesNoFile)
{
    TempFolder folder("pp_lookalike_save", {"a.txt"});
    CPathPicker picker(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);
    int result = 0;
    {
        // A replace prompt for "a.txt" would stand in the way of the last step.
        ModalSteps script({TypeAndAccept(folder.Path()), TypeAndAccept(ToWide("α.txt"))});
        result = picker.DoModal();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(picker.IsNameUnrepresentable());
    const std::string path = picker.GetPathName().str();
    EXPECT_NE(path, folder.PathOf("a.txt"));
    EXPECT_FALSE(NamesAFile(path)) << path;
    // The offset counts the folder and one separator, so a folder path of 20 characters puts the
    // name at 21, even when the name itself could not be held.
    EXPECT_EQ(picker.m_openFileName.nFileOffset, folder.Path().size() + 1);
}

TEST_F(LookAlikeNames, BrowserNeverGivesFolderAForAlpha)
{
    TempFolder base("pp_lookalike_dirs", {}, {"a", "α"});
    const struct
    {
        const char* label;
        std::string leaf;
        bool chosen;
    } cases[] = {
        {"the folder a", "a", true},
        {"the folder alpha", "α", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CPathPicker picker;
        int result = 0;
        {
            ModalSteps script({ChooseFolderAndAccept(base.PathOf(c.leaf))});
            result = picker.BrowseFolder("Pick one", base.Path().c_str(),
                                         BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, nullptr);
            EXPECT_TRUE(script.Finished());
        }
        // The script accepts the folder in both cases, so IDCANCEL for "α" is the picker's own
        // refusal, told from a user's cancel by the flag checked next.
        EXPECT_EQ(result, c.chosen ? IDOK : IDCANCEL);
        EXPECT_EQ(picker.IsNameUnrepresentable() != FALSE, !c.chosen);
        EXPECT_EQ(picker.GetSelectedFolder().str(), c.chosen ? base.PathOf("a") : "");
    }
}
} // namespace

#endif
