// A multiple selection whose list would not fit the wide Open dialog's buffer: Wine writes the
// whole list regardless, so the picker must turn it away before the dialog writes a character.
#include <pathpicker/picker/CPathPicker.h>

#include "tests/win/support/ImportHook.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace pp::test;

namespace
{
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT;
constexpr DWORD kBuffer = CPathPicker::kWideMultiSelectBufferSize;
// Far more than Wine's overrun for the largest selection below.
constexpr std::size_t kCanary = 1 << 18;
constexpr wchar_t kCanaryUnit = 0xA5A5;

// What the real dialog did behind the picker, seen through its import of GetOpenFileNameW.
struct DialogCall
{
    BOOL accepted = FALSE;
    DWORD capacity = 0;
    // Characters of the region after nMaxFile that the dialog wrote.
    std::size_t overrun = 0;
};
DialogCall g_call;
ImportHook* g_pOpenHook = nullptr;

// The real call gets the record with its file buffer moved to one of nMaxFile characters
// followed by a canary region, so that a write past the buffer lands where it is seen and harms
// nothing; what is inside the buffer is copied back.
BOOL WINAPI OpenWithCanary(LPOPENFILENAMEW record)
{
    std::vector<wchar_t> guarded(record->nMaxFile + kCanary, kCanaryUnit);
    std::copy_n(record->lpstrFile, record->nMaxFile, guarded.begin());
    OPENFILENAMEW copy = *record;
    copy.lpstrFile = guarded.data();
    g_call.capacity = record->nMaxFile;
    g_call.accepted = g_pOpenHook->Original<decltype(&GetOpenFileNameW)>()(&copy);
    const auto canary = guarded.begin() + record->nMaxFile;
    g_call.overrun = static_cast<std::size_t>(guarded.size() - record->nMaxFile -
                                              std::count(canary, guarded.end(), kCanaryUnit));
    copy.lpstrFile = record->lpstrFile;
    std::copy_n(guarded.begin(), record->nMaxFile, record->lpstrFile);
    *record = copy;
    return g_call.accepted;
}

// A name of `length` characters, told apart by its number: the names need not exist, as the
// dialog checks only with OFN_FILEMUSTEXIST.
std::string Name(int number, std::size_t length)
{
    std::string name = "guard_" + std::to_string(number) + "_";
    name.resize(length - 4, 'n');
    return name + ".txt";
}

// Names whose list in a folder of `folderLength` characters is `listLength` characters long,
// every NUL counted: as many of 220 characters as leave room for a last, shorter one.
std::vector<std::string> NamesForList(std::size_t folderLength, std::size_t listLength)
{
    std::vector<std::string> names;
    std::size_t left = listLength - folderLength - 2;
    while (left > 256)
    {
        names.push_back(Name(static_cast<int>(names.size()), 220));
        left -= 221;
    }
    names.push_back(Name(static_cast<int>(names.size()), left - 1));
    return names;
}

// The name box filled, then Enter pressed in it for real, as a user accepts a typed list.
Step TypeAndPressEnter(const std::string& text)
{
    return [text]
    {
        HWND dialog = FindFileDialog();
        if (dialog == nullptr)
            return false;
        SetFileNameText(dialog, text);
        SetForegroundWindow(dialog);
        SetFocus(ChildOfClass(GetDlgItem(dialog, cmb13), "Edit"));
        SendKeys(VK_RETURN);
        return true;
    };
}

TEST(PickerListGuard, ListLongerThanTheBufferIsRefusedBeforeTheDialogWritesIt)
{
    ImportHook open("comdlg32.dll", "GetOpenFileNameW",
                    reinterpret_cast<const void*>(&OpenWithCanary));
    ASSERT_TRUE(open.Installed());
    g_pOpenHook = &open;
    TempFolder folder("pp_guard", {});
    const struct
    {
        const char* label;
        std::size_t listLength;
        Step (*accept)(const std::string&, HWND*);
        // Characters of a buffer of the caller's; 0 for none, when the picker brings its own.
        DWORD callerBuffer;
    } cases[] = {
        {"a list that fills the buffer exactly", kBuffer, TypeAndAccept, 0},
        {"one character more", kBuffer + 1, TypeAndAccept, 0},
        {"one character more, Enter pressed in the name box", kBuffer + 1,
         [](const std::string& text, HWND*) { return TypeAndPressEnter(text); }, 0},
        // As a user choosing all of a large folder would: some 56,500 characters more than the
        // buffer holds.
        {"5,000 names of 220 characters", folder.Path().size() + 2 + 5000 * 221, TypeAndAccept, 0},
        {"a list that fills the caller's buffer exactly", 4096, TypeAndAccept, 4096},
        {"one character more than the caller's buffer", 4097, TypeAndAccept, 4096},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> names = NamesForList(folder.Path().size(), c.listLength);
        g_call = {};
        std::vector<TCHAR> callerBuffer(c.callerBuffer + 1, TCHAR{});
        CPathPicker picker(TRUE, nullptr, c.callerBuffer != 0 ? callerBuffer.data() : nullptr,
                           kOpenFlags, TEXT("All files\0*.*\0"), nullptr);
        if (c.callerBuffer != 0)
            picker.m_openFileName.nMaxFile = c.callerBuffer;
        int result = 0;
        {
            ModalSteps script({TypeAndAccept(folder.Path()), c.accept(QuotedList(names), nullptr)},
                              60000);
            result = picker.DoModal();
            EXPECT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
        }
        EXPECT_EQ(g_call.overrun, 0u) << "characters written past the buffer";
        EXPECT_EQ(g_call.accepted, c.listLength <= g_call.capacity ? TRUE : FALSE)
            << "the dialog's own answer, with a buffer of " << g_call.capacity;
        // A caller's buffer smaller than the wide dialog's may not hold a list that fits it.
        const bool whole =
            c.listLength <=
            (c.callerBuffer != 0 ? c.callerBuffer : CPathPicker::kMultiSelectBufferSize);
        EXPECT_EQ(result, whole ? IDOK : IDCANCEL);
        EXPECT_EQ(picker.IsSelectionTooLarge(), whole ? FALSE : TRUE);
        const std::vector<std::string> paths = WalkAll(picker);
        if (whole)
        {
            ASSERT_EQ(paths.size(), names.size());
            EXPECT_EQ(paths.back(), folder.PathOf(names.back()));
        }
        else
        {
            EXPECT_EQ(picker.GetStartPosition(), nullptr);
        }
    }
    g_pOpenHook = nullptr;
}
} // namespace
