// The demo's Open command given more files than its buffer holds, in the real pathpicker.exe.
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using pp::test::IsFileDialog;
using pp::test::IsMessageBox;

constexpr int kOpenButton = 1000;
constexpr DWORD kWaitMs = 15000;
constexpr bool kWideForm = sizeof(TCHAR) > 1;

// More than the buffer's 1,048,576 characters (bytes in the 8-bit form; 1,114,999 typed), in
// names that still fit MAX_PATH with the folder. Under Wine it takes some 25 s, most of it
// making the files.
struct Selection
{
    int count;
    std::size_t length;
};
constexpr Selection kSelection{5000, 220};

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (int i = 0; i < kSelection.count; ++i)
    {
        char number[16];
        std::snprintf(number, sizeof number, "too_many_%04d_", i);
        std::string name = number;
        name.resize(kSelection.length - 4, 'x');
        names.push_back(name + ".txt");
    }
    return names;
}

TEST(PickerTooLarge, OpenSaysTheSelectionWasTooLargeAndShowsNoPath)
{
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.back().size(), kSelection.length);
    pp::test::TempFolder folder("pp_e2e_large", names);
    pp::test::DemoProcess demo;
    ASSERT_TRUE(demo.Started());

    PostMessageA(demo.Control(kOpenButton), BM_CLICK, 0, 0);
    HWND fileDialog = demo.WaitForPopup(IsFileDialog);
    ASSERT_NE(fileDialog, nullptr);
    pp::test::SendFileNameAndAccept(fileDialog, folder.Path());
    pp::test::SendFileNameAndAccept(fileDialog, pp::test::QuotedList(names));

    HWND box = demo.WaitForPopup(IsMessageBox);
    ASSERT_NE(box, nullptr) << "no box after the selection";
    EXPECT_EQ(pp::test::WindowText(box), "IsSelectionTooLarge");
    // The picker cancels at OK, having counted the names in the name box.
    const std::string told = std::string("; this program has room for a list of 1048576 ") +
                             (kWideForm ? "characters." : "bytes.");
    EXPECT_EQ(pp::test::MessageBoxText(box),
              "The selection is too large. Please choose fewer files. You chose " +
                  std::to_string(kSelection.count) + " files" + told);
    EXPECT_EQ(GetWindow(box, GW_OWNER), demo.Dialog());
    SetForegroundWindow(box);
    std::string icon;
    EXPECT_TRUE(pp::test::PumpUntil(
        [&] { return (icon = pp::test::ShownBoxIcon(box)) == "information"; }, kWaitMs))
        << "the box shows icon: " << icon;
    pp::test::PostCommand(box, IDOK);

    // Nothing follows it: no path, cut or whole.
    EXPECT_TRUE(pp::test::PumpUntil([&] { return demo.Popups().empty(); }, kWaitMs));
    pp::test::PumpFor(1000);
    for (HWND popup : demo.Popups())
        ADD_FAILURE() << "then \"" << pp::test::WindowText(popup)
                      << "\": " << pp::test::MessageBoxText(popup);
}
} // namespace
