// Names that no 8-bit code page holds, and a selection far past the 32 KiB of the 8-bit
// dialogs, chosen in the real dialogs of the wide form.
#include "picker/CPathPicker.h"

#include "tests/win/picker/WideNamedFiles.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/TestText.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef UNICODE

using namespace pp::test;

namespace
{
const wchar_t kFilter[] = L"All files\0*.*\0";
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT;

// Greek, Cyrillic, Japanese, and an emoji outside the Basic Multilingual Plane, which takes a
// surrogate pair.
const std::vector<std::wstring> kNames = {L"\u03b1\u03b2\u03b3.txt", L"\u0436\u0443\u043a.txt",
                                          L"\u65e5\u672c\u8a9e.txt", L"\U0001F600.txt"};

bool NamesAFile(const std::string& path)
{
    return GetFileAttributesW(ToText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> PathsIn(const WideNamedFolder& folder,
                                 const std::vector<std::wstring>& names)
{
    std::vector<std::string> paths;
    for (const std::wstring& name : names)
        paths.push_back(FromWide(folder.PathOf(name)));
    return paths;
}

int ChooseInOpen(CPathPicker& picker, const WideNamedFolder& folder,
                 const std::vector<std::wstring>& names)
{
    ModalSteps script(
        {TypeAndAccept(folder.NarrowPath()), TypeWideAndAccept(QuotedWideList(names))}, 60000);
    const int result = picker.DoModal();
    EXPECT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
    return result;
}

TEST(PathPickerWideNames, OpenGivesEachChosenNameExactly)
{
    WideNamedFolder folder(L"pp_wide_open", kNames);
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
    ASSERT_EQ(ChooseInOpen(picker, folder, kNames), IDOK);
    EXPECT_FALSE(picker.IsNameUnrepresentable());
    const std::vector<std::string> paths = WalkAll(picker);
    EXPECT_EQ(paths, PathsIn(folder, kNames));
    for (const std::string& path : paths)
        EXPECT_TRUE(NamesAFile(path)) << path;
}

TEST(PathPickerWideNames, SaveAsGivesTheTypedNameAndItsPiecesExactly)
{
    // Five units before the dot: the emoji is two.
    const std::wstring name = L"\u03b1\u0436\u65e5\U0001F600.txt";
    WideNamedFolder folder(L"pp_wide_save", {});
    CPathPicker picker(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);
    int result = 0;
    {
        ModalSteps script({TypeAndAccept(folder.NarrowPath()), TypeWideAndAccept(name)});
        result = picker.DoModal();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(FromText(picker.GetPathName()), FromWide(folder.PathOf(name)));
    const std::size_t nameOffset = folder.Path().size() + 1;
    EXPECT_EQ(picker.m_openFileName.nFileOffset, nameOffset);
    EXPECT_EQ(picker.m_openFileName.nFileExtension, nameOffset + 6);
    EXPECT_EQ(FromText(picker.m_openFileName.lpstrFileTitle), FromWide(name));
}

// Wine's browser rebuilds its tree, losing the selection, when the shell reports a folder made
// shortly before it opened: then the step selects the folder again as the picker did.
TEST(PathPickerWideNames, BrowserReturnsThePreselectedFolderExactly)
{
    const std::wstring leaf = L"\u03b1\u0436\u65e5\U0001F600";
    WideNamedFolder base(L"pp_wide_dirs", {}, {leaf});
    const std::wstring target = base.PathOf(leaf);
    CPathPicker picker;
    int result = 0;
    {
        ModalSteps script({[&]
                           {
                               HWND browser = FindFolderBrowser();
                               if (browser == nullptr)
                                   return false;
                               HWND tree = ChildOfClass(browser, WC_TREEVIEWA);
                               auto selected = reinterpret_cast<HTREEITEM>(
                                   SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
                               if (selected != nullptr && WideItemText(tree, selected) == leaf)
                               {
                                   PostCommand(browser, IDOK);
                                   return true;
                               }
                               if (selected != nullptr)
                                   SendMessageW(browser, BFFM_SETSELECTIONW, TRUE,
                                                reinterpret_cast<LPARAM>(target.c_str()));
                               return false;
                           }});
        result = picker.BrowseFolder(L"Pick one", target.c_str(),
                                     BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, nullptr);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(picker.IsNameUnrepresentable());
    EXPECT_EQ(FromText(picker.GetSelectedFolder()), FromWide(target));
}

// 60 characters each: the list, some 122,000 characters, is far past what the 8-bit dialogs
// hold.
TEST(PathPickerWideNames, TwoThousandLongNamesComeBackWholeInOrder)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 2000; ++i)
    {
        wchar_t stem[64] = {};
        wsprintfW(stem, L"\u03b1_wide_selection_%04d_", i);
        names.push_back(std::wstring(stem) + std::wstring(56 - lstrlenW(stem), L'x') + L".txt");
    }
    ASSERT_EQ(names.front().size(), 60u);
    WideNamedFolder folder(L"pp_wide_many", names);
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
    ASSERT_EQ(ChooseInOpen(picker, folder, names), IDOK);
    EXPECT_FALSE(picker.IsSelectionTooLarge());
    const std::vector<std::string> paths = WalkAll(picker);
    const std::vector<std::string> expected = PathsIn(folder, names);
    ASSERT_EQ(paths.size(), expected.size());
    const auto differ = std::mismatch(paths.begin(), paths.end(), expected.begin());
    EXPECT_TRUE(differ.first == paths.end())
        << "path " << (differ.first - paths.begin()) << " is " << *differ.first;
}
} // namespace

#endif
