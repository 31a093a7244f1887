// What comes back from the real dialogs when a selection does not fit, when a typed name is a
// full path of its own, and when a chosen folder's path is longer than MAX_PATH.
#include <pathpicker/picker/CPathPicker.h>

#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace pp::test;

namespace
{
const TCHAR kFilter[] = _T("All files\0*.*\0");
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT;
constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;

std::string Lower(std::string text)
{
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// 39 characters each, as the names of a folder of generated reports might be.
std::vector<std::string> LongNames(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        char name[64];
        wsprintfA(name, "selection_%04d_of_a_long_listing_xx.txt", i);
        names.push_back(name);
    }
    return names;
}

// All of a folder of such names typed into the Open dialog: the picker's result.
int ChooseAll(CPathPicker& picker, const TempFolder& folder, const std::vector<std::string>& names)
{
    ModalSteps script({TypeAndAccept(folder.Path()), TypeAndAccept(QuotedList(names))}, 60000);
    const int result = picker.DoModal();
    EXPECT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
    return result;
}

// The 32,768-byte buffer of a multiple selection holds about 800 such names with their folder.
TEST(PathPickerSelection, AllOfAFolderThatFitsComesBackWhole)
{
    const std::vector<std::string> names = LongNames(700);
    ASSERT_EQ(names.front().size(), 39u);
    TempFolder folder("pp_fits", names);
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
    EXPECT_EQ(ChooseAll(picker, folder, names), IDOK);
    EXPECT_FALSE(picker.IsSelectionTooLarge());
    std::vector<std::string> paths = WalkAll(picker);
    for (std::string& path : paths)
        path = Lower(path);
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> expected;
    for (const std::string& name : names)
        expected.push_back(Lower(folder.PathOf(name)));
    EXPECT_EQ(paths, expected);
}

// The wide form's own buffer holds far more: there a caller's buffer of as many characters as
// the 8-bit form's own stands in for it.
TEST(PathPickerSelection, AllOfAFolderTooLargeIsToldApartWithNoPath)
{
    const std::vector<std::string> names = LongNames(2000);
    TempFolder folder("pp_large", names);
    std::vector<TCHAR> callerBuffer(32768);
    const bool own = CPathPicker::kMultiSelectBufferSize == callerBuffer.size();
    CPathPicker picker(TRUE, nullptr, own ? nullptr : callerBuffer.data(), kOpenFlags, kFilter,
                       nullptr);
    picker.m_openFileName.nMaxFile = static_cast<DWORD>(callerBuffer.size());
    EXPECT_EQ(ChooseAll(picker, folder, names), IDCANCEL);
    EXPECT_TRUE(picker.IsSelectionTooLarge());
    EXPECT_EQ(picker.GetStartPosition(), nullptr);
}

// Windows fails the call when the choice does not fit; Wine does the same for a typed path a
// character longer than the 260-character buffer (a few more hang Wine's 64-bit dialog).
TEST(PathPickerSelection, FailedCallForWantOfRoomIsToldApartFromACancel)
{
    const std::string longPath = "C:\\" + std::string(258, 'p');
    const struct
    {
        const char* label;
        Step answer;
        bool tooLarge;
    } cases[] = {
        {"a path longer than the buffer", TypeAndAccept(longPath), true},
        {"a cancel",
         []
         {
             HWND dialog = FindFileDialog();
             if (dialog != nullptr)
                 PostCommand(dialog, IDCANCEL);
             return dialog != nullptr;
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CPathPicker picker(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);
        int result = 0;
        {
            ModalSteps script({c.answer});
            result = picker.DoModal();
            EXPECT_TRUE(script.Finished());
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(picker.IsSelectionTooLarge(), c.tooLarge);
    }
}

TEST(PathPickerSelection, TypedFullPathInAListComesBackAsItIs)
{
    TempFolder folder("pp_here", {"a.txt"});
    TempFolder other("pp_other", {"b.txt"});
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
    int result = 0;
    {
        ModalSteps script({TypeAndAccept(folder.Path()),
                           TypeAndAccept("\"a.txt\" \"" + other.PathOf("b.txt") + "\"")});
        result = picker.DoModal();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(result, IDOK);
    const std::vector<std::string> paths = WalkAll(picker);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(Lower(paths[0]), Lower(folder.PathOf("a.txt")));
    EXPECT_EQ(Lower(paths[1]), Lower(other.PathOf("b.txt")));
}

// Folders past MAX_PATH are made and removed through the wide calls' long-path form.
std::wstring LongForm(const std::string& path)
{
    return L"\\\\?\\" + std::wstring(path.begin(), path.end());
}

class LongFolders
{
public:
    explicit LongFolders(const std::string& base) : m_base(base)
    {
        CreateDirectoryW(LongForm(m_base).c_str(), nullptr);
    }
    ~LongFolders()
    {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
            RemoveDirectoryW(LongForm(*it).c_str());
        RemoveDirectoryW(LongForm(m_base).c_str());
    }
    LongFolders(const LongFolders&) = delete;
    LongFolders& operator=(const LongFolders&) = delete;

    // A folder in the base whose full path is `length` characters of `fill` after the base.
    std::string Make(std::size_t length, char fill)
    {
        const std::string path = m_base + "\\" + std::string(length - m_base.size() - 1, fill);
        if (CreateDirectoryW(LongForm(path).c_str(), nullptr))
            m_made.push_back(path);
        return path;
    }
    void Remove(const std::string& path) { RemoveDirectoryW(LongForm(path).c_str()); }

private:
    std::string m_base;
    std::vector<std::string> m_made;
};

std::string TempBase(const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    char longTemp[MAX_PATH] = {};
    GetLongPathNameA(temp, longTemp, sizeof longTemp);
    return std::string(longTemp) + name + "_" + std::to_string(GetCurrentProcessId());
}

int BrowseTo(CPathPicker& picker, const std::string& target, std::function<void()> beforeOk)
{
    ModalSteps script({ChooseFolderAndAccept(target, std::move(beforeOk))});
    const int result =
        picker.BrowseFolder(_T("Pick one"), ToText(target).c_str(), kBrowseFlags, nullptr);
    EXPECT_TRUE(script.Finished()) << "not chosen: " << target;
    return result;
}

TEST(PathPickerFolderPath, FolderWhosePathDoesNotFitIsNoChoice)
{
    LongFolders folders(TempBase("pp_long"));
    const struct
    {
        const char* label;
        std::size_t length;
        char fill;
        bool withCutSibling;
        bool chosen;
    } cases[] = {
        {"250 characters fit", 250, 'a', false, true},
        {"260 characters, the 259-character sibling exists", 260, 'b', true, false},
        {"260 characters, alone", 260, 'c', false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string target = folders.Make(c.length, c.fill);
        if (c.withCutSibling)
            folders.Make(c.length - 1, c.fill);
        CPathPicker picker;
        const int result = BrowseTo(picker, target, [] {});
        EXPECT_EQ(result, c.chosen ? IDOK : IDCANCEL);
        EXPECT_EQ(picker.IsFolderPathTooLong(), !c.chosen);
        EXPECT_EQ(Lower(FromText(picker.GetSelectedFolder())), c.chosen ? Lower(target) : "");
    }
}

TEST(PathPickerFolderPath, FolderGoneBeforeOkIsNoChoice)
{
    LongFolders folders(TempBase("pp_gone"));
    const std::string target = folders.Make(80, 'g');
    CPathPicker picker;
    const int result = BrowseTo(picker, target, [&] { folders.Remove(target); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(picker.IsFolderPathTooLong());
    EXPECT_EQ(FromText(picker.GetSelectedFolder()), "");
}
} // namespace
