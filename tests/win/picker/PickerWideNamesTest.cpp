// Names that no 8-bit code page holds, and a selection far past the 32 KiB of the 8-bit
// dialogs, chosen in the real dialogs of the wide form.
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

#ifdef UNICODE

using namespace pp::test;

namespace
{
// The embedded null parts the description from its pattern, and the literal's own terminator adds
// the second null that ends the list.
const wchar_t kFilter[] = L"All files\0*.*\0";
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT;

// Greek, Cyrillic, Japanese, and an emoji outside the Basic Multilingual Plane, which takes a
// surrogate pair.
const std::vector<std::string> kNames = {"αβγ.txt", "жук.txt", "日本語.txt", "\U0001F600.txt"};

bool NamesAFile(const std::string& path)
{
    // The lookup succeeds for files and folders alike. It fails for a path in which a character
    // was replaced on the way, since no such entry is on the disk.
    return GetFileAttributesW(ToText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Keeps the order of the names, so the result can be compared with the picker's paths index by
// index.
std::vector<std::string> PathsIn(const TempFolder& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(folder.PathOf(name));
    return paths;
}

int ChooseInOpen(CPathPicker& picker, const TempFolder& folder,
                 const std::vector<std::string>& names)
{
    // Must exist before DoModal, which does not return until the dialog closes. The first step
    // enters the folder, so that the second can give bare names, quoted so that several fit in one
    // box.
    ModalSteps script({TypeAndAccept(folder.Path()), TypeAndAccept(ToWide(QuotedList(names)))},
                      60000);
    const int result = picker.DoModal();
    // A gtest ASSERT cannot stand in a function that returns a value. This check records the
    // failure and still hands the dialog's result to the caller.
    EXPECT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
    return result;
}

TEST(PathPickerWideNames, OpenGivesEachChosenNameExactly)
{
    TempFolder folder("pp_wide_open", kNames);
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
    ASSERT_EQ(ChooseInOpen(picker, folder, kNames), IDOK);
    EXPECT_FALSE(picker.IsNameUnrepresentable());
    const std::vector<std::string> paths = WalkAll(picker);
    EXPECT_EQ(paths, PathsIn(folder, kNames));
    // Looks each path up on the disk as well, so the test does not rest on comparing strings
    // alone.
    for (const std::string& path : paths)
        EXPECT_TRUE(NamesAFile(path)) << path;
}

TEST(PathPickerWideNames, SaveAsGivesTheTypedNameAndItsPiecesExactly)
{
    // Five units before the dot: the emoji is two.
    const std::string name = "αж日\U0001F600.txt";
    // The folder starts empty, so the typed name exists nowhere and OFN_OVERWRITEPROMPT has
    // nothing to ask. A prompt would be a further dialog, for which the script has no step.
    TempFolder folder("pp_wide_save", {});
    CPathPicker picker(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);
    int result = 0;
    {
        ModalSteps script({TypeAndAccept(folder.Path()), TypeAndAccept(ToWide(name))});
        result = picker.DoModal();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(FromText(picker.GetPathName()), folder.PathOf(name));
    // The one is for the backslash after the folder. Offsets in the record count UTF-16 units, so
    // the length is taken from the wide path.
    const std::size_t nameOffset = folder.WidePath().size() + 1;
    EXPECT_EQ(picker.m_openFileName.nFileOffset, nameOffset);
    // Three letters, two units of emoji and the dot make six: with the name at 21, the extension
    // starts at 27.
    EXPECT_EQ(picker.m_openFileName.nFileExtension, nameOffset + 6);
    EXPECT_EQ(FromText(picker.m_openFileName.lpstrFileTitle), name);
}

// Wine's browser rebuilds its tree, losing the selection, when the shell reports a folder made
// shortly before it opened: then the step selects the folder again as the picker did.
TEST(PathPickerWideNames, BrowserReturnsThePreselectedFolderExactly)
{
    const std::string leaf = "αж日\U0001F600";
    TempFolder base("pp_wide_dirs", {}, {leaf});
    const std::wstring target = base.WidePathOf(leaf);
    CPathPicker picker;
    int result = 0;
    {
        ModalSteps script({[&]
                           {
                               HWND browser = FindFolderBrowser();
                               if (browser == nullptr)
                                   return false;
                               // The step is done only when this text equals the leaf. Until then
                               // it returns false, and with an empty text it sends nothing to the
                               // browser.
                               const std::string selected = SelectedFolderText(browser);
                               if (selected == leaf)
                               {
                                   PostCommand(browser, IDOK);
                                   return true;
                               }
                               // TRUE as the message's first parameter says that the second is a
                               // path string and not an item list.
                               if (!selected.empty())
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
    EXPECT_EQ(FromText(picker.GetSelectedFolder()), base.PathOf(leaf));
}

// 60 characters each: the list, some 122,000 characters, is far past what the 8-bit dialogs
// hold.
TEST(PathPickerWideNames, TwoThousandLongNamesComeBackWholeInOrder)
{
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i)
    {
        // Four digits for each number below 2000 keep the names equally long, and their order by
        // number is also their order by text.
        char number[8] = {};
        wsprintfA(number, "%04d", i);
        names.push_back("α_wide_selection_" + std::string(number) + "_" + std::string(34, 'x') +
                        ".txt");
    }
    // Guards the premise of the test: 17 units up to the number, 4 digits, an underscore, 34
    // fillers and the 4 of the extension.
    ASSERT_EQ(ToWide(names.front()).size(), 60u);
    TempFolder folder("pp_wide_many", names);
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
    ASSERT_EQ(ChooseInOpen(picker, folder, names), IDOK);
    EXPECT_FALSE(picker.IsSelectionTooLarge());
    const std::vector<std::string> paths = WalkAll(picker);
    const std::vector<std::string> expected = PathsIn(folder, names);
    // Must stop the test here: the three-iterator form of std::mismatch reads as many expected
    // paths as there are actual ones without checking for the end.
    ASSERT_EQ(paths.size(), expected.size());
    const auto differ = std::mismatch(paths.begin(), paths.end(), expected.begin());
    // Reports only the first path that differs instead of printing two lists of 2000. The message
    // is evaluated only on failure, when differ.first points at a real element.
    EXPECT_TRUE(differ.first == paths.end())
        << "path " << (differ.first - paths.begin()) << " is " << *differ.first;
}
} // namespace

#endif
