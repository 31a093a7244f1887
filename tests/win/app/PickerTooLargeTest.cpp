// The demo's Open command given more files than its buffer holds, in the real pathpicker.exe.
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kOpenButton = 1000;
constexpr int kFileNameCombo = 0x47C;
constexpr DWORD kWaitMs = 15000;

// The demo's first popup that matches, or null once the time is up.
HWND WaitForPopup(const pp::test::DemoProcess& demo, bool (*match)(HWND))
{
    HWND found = nullptr;
    pp::test::PumpUntil(
        [&]
        {
            for (HWND hwnd : pp::test::TopLevelWindowsOf(demo.ProcessId()))
            {
                if (hwnd != demo.Dialog() && IsWindowEnabled(hwnd) && match(hwnd))
                    found = hwnd;
            }
            return found != nullptr;
        },
        kWaitMs);
    return found;
}

bool IsFileDialog(HWND hwnd)
{
    return GetDlgItem(hwnd, kFileNameCombo) != nullptr;
}

bool IsMessageBox(HWND hwnd)
{
    return GetDlgItem(hwnd, 0xFFFF) != nullptr;
}

HWND IconStatic(HWND box)
{
    for (HWND child = FindWindowExA(box, nullptr, "Static", nullptr); child != nullptr;
         child = FindWindowExA(box, child, "Static", nullptr))
    {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return child;
    }
    return nullptr;
}

// What the screen shows of a box's icon, row by row; empty without one.
std::vector<COLORREF> ShownIcon(HWND box)
{
    HWND icon = IconStatic(box);
    if (icon == nullptr)
        return {};
    const pp::test::ScreenCapture shown = pp::test::ScreenCapture::OfWindow(icon);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            pixels.push_back(shown.At(x, y));
    return pixels;
}

// What a box of the system's own with MB_ICONINFORMATION shows of its icon, as the demo's
// other boxes do.
std::vector<COLORREF> InformationBoxIcon()
{
    std::vector<COLORREF> icon;
    pp::test::ModalSteps script({[&icon]
                                 {
                                     HWND box = pp::test::FindMessageBox();
                                     if (box == nullptr)
                                         return false;
                                     SetForegroundWindow(box);
                                     icon = ShownIcon(box);
                                     pp::test::PostCommand(box, IDOK);
                                     return true;
                                 }});
    MessageBoxA(nullptr, "information", "probe", MB_ICONINFORMATION);
    return icon;
}

// Sent, not posted, so that the dialog has acted on the name before the next step.
void TypeAndAccept(HWND fileDialog, const std::string& text)
{
    HWND combo = GetDlgItem(fileDialog, kFileNameCombo);
    HWND edit = pp::test::ChildOfClass(combo, "Edit");
    SendMessageTimeoutA(edit != nullptr ? edit : combo, WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, nullptr);
    SendMessageTimeoutA(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, IDOK)), SMTO_ABORTIFHUNG,
                        10000, nullptr);
}

// 2,000 names of 39 characters: more than twice what the 32,768-byte buffer holds.
TEST(PickerTooLarge, OpenSaysTheSelectionWasTooLargeAndShowsNoPath)
{
    if (sizeof(TCHAR) > 1)
        GTEST_SKIP() << "the wide picker's buffer and its bound come with the picker's wide form";
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i)
    {
        char name[64];
        wsprintfA(name, "too_many_%04d_files_for_one_buffer_.txt", i);
        names.push_back(name);
    }
    ASSERT_EQ(names.front().size(), 39u);
    pp::test::TempFolder folder("pp_e2e_large", names);
    pp::test::DemoProcess demo;
    ASSERT_TRUE(demo.Started());

    PostMessageA(demo.Control(kOpenButton), BM_CLICK, 0, 0);
    HWND fileDialog = WaitForPopup(demo, IsFileDialog);
    ASSERT_NE(fileDialog, nullptr);
    TypeAndAccept(fileDialog, folder.Path());
    TypeAndAccept(fileDialog, pp::test::QuotedList(names));

    HWND box = WaitForPopup(demo, IsMessageBox);
    ASSERT_NE(box, nullptr) << "no box after the selection";
    EXPECT_EQ(pp::test::WindowText(box), "IsSelectionTooLarge");
    EXPECT_EQ(pp::test::MessageBoxText(box),
              "The selection is too large. Please choose fewer files.");
    EXPECT_EQ(GetWindow(box, GW_OWNER), demo.Dialog());
    const std::vector<COLORREF> information = InformationBoxIcon();
    ASSERT_FALSE(information.empty());
    SetForegroundWindow(box);
    EXPECT_TRUE(pp::test::PumpUntil([&] { return ShownIcon(box) == information; }, 3000))
        << "the box shows another icon, or none";
    PostMessageA(box, WM_COMMAND, IDOK, 0);

    // Nothing follows it: no path, cut or whole.
    EXPECT_TRUE(pp::test::PumpUntil(
        [&] { return pp::test::TopLevelWindowsOf(demo.ProcessId()).size() == 1; }, kWaitMs));
    pp::test::PumpFor(1000);
    for (HWND popup : pp::test::TopLevelWindowsOf(demo.ProcessId()))
    {
        if (popup != demo.Dialog())
            ADD_FAILURE() << "then \"" << pp::test::WindowText(popup)
                          << "\": " << pp::test::MessageBoxText(popup);
    }
}
} // namespace
