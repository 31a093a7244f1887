// Names the 8-bit code page cannot hold, chosen in the real dialogs under code page 1252: the
// system would map some of their letters to look-alikes that name other files.
#include "picker/CPathPicker.h"

#include "tests/win/picker/WideNamedFiles.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef UNICODE

using namespace pp::test;

namespace
{
const char kFilter[] = "All files\0*.*\0";
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT;

class LookAlikeNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (GetACP() != 1252)
            GTEST_SKIP() << "written for code page 1252, not " << GetACP();
    }
};

bool NamesAFile(const std::string& path)
{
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
    while (pos != nullptr && paths.size() < 100)
    {
        const bool unrepresentable = picker.IsPathUnrepresentable(pos) != FALSE;
        paths.push_back({picker.GetNextPathName(pos).str(), unrepresentable});
    }
    return paths;
}

TEST_F(LookAlikeNames, OpenGivesHeldNamesExactlyAndTellsTheOthersApart)
{
    // "a.txt" beside "α.txt", where the 8-bit dialog's "α" would read as "a".
    const std::vector<std::wstring> names = {L"plain.txt",
                                             L"caf\u00e9.txt",
                                             L"\u03b1\u03b2\u03b3.txt",
                                             L"\u0436\u0443\u043a.txt",
                                             L"\u65e5\u672c.txt",
                                             L"\U0001F600.txt",
                                             L"a.txt",
                                             L"\u03b1.txt"};
    WideNamedFolder folder(L"pp_lookalike", names);
    const std::string dir = folder.NarrowPath();
    const struct
    {
        const char* label;
        std::vector<std::wstring> chosen;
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
            ModalSteps script({TypeAndAccept(dir), TypeWideAndAccept(QuotedWideList(c.chosen))});
            result = picker.DoModal();
            EXPECT_TRUE(script.Finished());
        }
        ASSERT_EQ(result, IDOK);
        const bool anyUnrepresentable =
            std::find(c.expected.begin(), c.expected.end(), "") != c.expected.end();
        EXPECT_EQ(picker.IsNameUnrepresentable() != FALSE, anyUnrepresentable);
        const std::vector<WalkedPath> paths = WalkTellingApart(picker);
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
    WideNamedFolder folder(L"pp_lookalike_save", {L"a.txt"});
    CPathPicker picker(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);
    int result = 0;
    {
        // A replace prompt for "a.txt" would stand in the way of the last step.
        ModalSteps script({TypeAndAccept(folder.NarrowPath()), TypeWideAndAccept(L"\u03b1.txt")});
        result = picker.DoModal();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(picker.IsNameUnrepresentable());
    const std::string path = picker.GetPathName().str();
    EXPECT_NE(path, folder.NarrowPath() + "\\a.txt");
    EXPECT_FALSE(NamesAFile(path)) << path;
    EXPECT_EQ(picker.m_openFileName.nFileOffset, folder.NarrowPath().size() + 1);
}

// In this thread's browser: a child of the parent folder, chosen by its wide text. Wine's
// browser rebuilds its tree after the shell reports new folders: the parent is selected again.
Step ChooseWideChildAndAccept(const std::string& parent, const std::wstring& leaf)
{
    return [parent, leaf]
    {
        HWND browser = FindFolderBrowser();
        if (browser == nullptr)
            return false;
        HWND tree = ChildOfClass(browser, WC_TREEVIEWA);
        auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        auto text = [tree](HTREEITEM it) { return WideItemText(tree, it); };
        if (item == nullptr)
            return false;
        if (text(item) == leaf)
        {
            PostCommand(browser, IDOK);
            return true;
        }
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        for (auto child = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
             child != nullptr;
             child = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child))))
        {
            if (text(child) == leaf)
            {
                SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
                return false;
            }
        }
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(parent.c_str()));
        return false;
    };
}

TEST_F(LookAlikeNames, BrowserNeverGivesFolderAForAlpha)
{
    WideNamedFolder base(L"pp_lookalike_dirs", {}, {L"a", L"\u03b1"});
    const struct
    {
        const char* label;
        std::wstring leaf;
        bool chosen;
    } cases[] = {
        {"the folder a", L"a", true},
        {"the folder alpha", L"\u03b1", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CPathPicker picker;
        int result = 0;
        {
            ModalSteps script({ChooseWideChildAndAccept(base.NarrowPath(), c.leaf)});
            result = picker.BrowseFolder("Pick one", base.NarrowPath().c_str(),
                                         BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, nullptr);
            EXPECT_TRUE(script.Finished());
        }
        EXPECT_EQ(result, c.chosen ? IDOK : IDCANCEL);
        EXPECT_EQ(picker.IsNameUnrepresentable() != FALSE, !c.chosen);
        EXPECT_EQ(picker.GetSelectedFolder().str(), c.chosen ? base.NarrowPath() + "\\a" : "");
    }
}
} // namespace

#endif
