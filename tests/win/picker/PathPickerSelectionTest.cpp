// What comes back from the real dialogs when a selection does not fit, when a typed name is a
// full path of its own, and when a chosen folder's path is longer than MAX_PATH.
#include <pathpicker/picker/CPathPicker.h>

#include "tests/win/support/ImportHook.h"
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

// Of `length` characters each, as the names of a folder of generated reports might be.
std::vector<std::string> LongNames(int count, std::size_t length)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        char number[64];
        wsprintfA(number, "selection_%04d_of_a_long_listing_", i);
        std::string name = number;
        name.resize(length - 4, 'x');
        names.push_back(name + ".txt");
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

// Some 122,000 characters of list: far past the 32 KiB the 8-bit dialogs hold, which the
// 8-bit form's own buffer once had too.
TEST(PathPickerSelection, TwoThousandLongNamesComeBackWholeInOrder)
{
    const std::vector<std::string> names = LongNames(2000, 60);
    ASSERT_EQ(names.front().size(), 60u);
    TempFolder folder("pp_fits", names);
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
    EXPECT_EQ(ChooseAll(picker, folder, names), IDOK);
    EXPECT_FALSE(picker.IsSelectionTooLarge());
    const std::vector<std::string> paths = WalkAll(picker);
    ASSERT_EQ(paths.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        ASSERT_EQ(Lower(paths[i]), Lower(folder.PathOf(names[i]))) << "path " << i;
        ASSERT_NE(GetFileAttributesA(paths[i].c_str()), INVALID_FILE_ATTRIBUTES) << paths[i];
    }
}

// The picker's own buffer holds far more: a caller's buffer of 32,768 characters stands in
// for one too small.
TEST(PathPickerSelection, AllOfAFolderTooLargeIsToldApartWithNoPath)
{
    const std::vector<std::string> names = LongNames(2000, 39);
    TempFolder folder("pp_large", names);
    std::vector<TCHAR> callerBuffer(32768);
    CPathPicker picker(TRUE, nullptr, callerBuffer.data(), kOpenFlags, kFilter, nullptr);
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
    return L"\\\\?\\" + ToWide(path);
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

    // A folder in the base whose full path is `length` characters: `fill` after the base, in
    // folders of 150 while more is left than a name takes, the last one starting with `lead`.
    std::string Make(std::size_t length, char fill, const std::string& lead = {})
    {
        std::wstring path = ToWide(m_base);
        for (;;)
        {
            const std::size_t room = length - path.size() - 1;
            const bool last = room <= 200;
            const std::wstring name =
                last ? ToWide(lead) + std::wstring(room - ToWide(lead).size(), fill)
                     : std::wstring(150, fill);
            path += L"\\" + name;
            if (CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr))
                m_made.push_back(FromWide(path));
            if (last)
                return FromWide(path);
        }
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

// The shell's path calls cut a path at MAX_PATH (Wine's at 259 characters): the picker gives
// the whole path, never the cut one, which may name a sibling.
TEST(PathPickerFolderPath, FolderPathOfAnyLengthComesBackWhole)
{
    constexpr bool kWide = sizeof(TCHAR) > 1;
    LongFolders folders(TempBase("pp_long"));
    const struct
    {
        const char* label;
        std::size_t length;
        char fill;
        const char* lead;
        bool withCutSibling;
        bool chosen;
    } cases[] = {
        {"250 characters", 250, 'a', "", false, true},
        {"260 characters, the 259-character sibling exists", 260, 'b', "", true, true},
        {"300 characters, in two folders", 300, 'c', "", false, true},
        // The 8-bit form refuses it as it does a short one.
        {"300 characters, with a letter the code page lacks", 300, 'd', "α", false, kWide},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string target = folders.Make(c.length, c.fill, c.lead);
        ASSERT_EQ(ToWide(target).size(), c.length);
        if (c.withCutSibling)
            folders.Make(c.length - 1, c.fill);
        CPathPicker picker;
        const int result = BrowseTo(picker, target, [] {});
        EXPECT_EQ(result, c.chosen ? IDOK : IDCANCEL);
        EXPECT_FALSE(picker.IsFolderPathTooLong());
        EXPECT_STRCASEEQ(FromText(picker.GetSelectedFolder()).c_str(),
                         c.chosen ? target.c_str() : "");
        EXPECT_EQ(picker.IsNameUnrepresentable() != FALSE, !c.chosen);
        if (!c.chosen)
        {
            std::string asRead = target;
            asRead.replace(asRead.find(c.lead), std::string(c.lead).size(), "?");
            EXPECT_STRCASEEQ(FromText(picker.GetRefusedPath()).c_str(), asRead.c_str());
        }
    }
}

// A shell without item objects has only the path call, which cuts the path: the picker
// cannot read it whole and refuses it.
ImportHook* g_pProcHook = nullptr;

FARPROC WINAPI NoItemFactory(HMODULE module, LPCSTR name)
{
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
        lstrcmpA(name, "SHCreateItemFromIDList") == 0)
        return nullptr;
    return g_pProcHook->Original<decltype(&GetProcAddress)>()(module, name);
}

TEST(PathPickerFolderPath, FolderCutByAShellWithoutItemObjectsIsNoChoice)
{
    ImportHook lookUp("kernel32.dll", "GetProcAddress",
                      reinterpret_cast<const void*>(&NoItemFactory));
    ASSERT_TRUE(lookUp.Installed());
    g_pProcHook = &lookUp;
    LongFolders folders(TempBase("pp_cut"));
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
        EXPECT_EQ(FromText(picker.GetRefusedPath()), "");
    }
    g_pProcHook = nullptr;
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
