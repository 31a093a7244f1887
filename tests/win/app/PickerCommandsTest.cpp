// The demo's Open, Save and Browse buttons clicked in the real pathpicker.exe, with Wine's real
// dialogs answered from this process.
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/RemoteTree.h"
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
using pp::test::ChildOfClass;
using pp::test::ChildWithText;
using pp::test::ClassName;
using pp::test::DemoProcess;
using pp::test::IsMessageBox;
using pp::test::MessageBoxText;
using pp::test::PumpFor;
using pp::test::PumpUntil;
using pp::test::QuotedList;
using pp::test::RemoteTree;
using pp::test::ScreenCapture;
using pp::test::TempFolder;
using pp::test::TopLevelWindowsOf;
using pp::test::WindowText;

constexpr int kOpenButton = 1000;
constexpr int kSaveButton = 1001;
constexpr int kBrowseButton = 1004;
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileTypeCombo = 0x470;
constexpr int kReadOnlyBox = 0x410;
constexpr DWORD kWaitMs = 15000;

void PostCommand(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HWND VisibleIconStatic(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
    {
        if (ClassName(child) == "Static" && IsWindowVisible(child) &&
            (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return child;
    }
    return nullptr;
}

// How far what the screen shows in a window is from a system icon drawn on the window's own
// background (taken from its corner): the sum of the channel differences.
long DistanceFromSystemIcon(HWND iconWindow, LPCTSTR iconId)
{
    const ScreenCapture shown = ScreenCapture::OfWindow(iconWindow);
    const int width = shown.Width(), height = shown.Height();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH background = CreateSolidBrush(shown.At(0, 0));
    const RECT all{0, 0, width, height};
    FillRect(memory, &all, background);
    DrawIconEx(memory, 0, 0, LoadIcon(nullptr, iconId), 0, 0, 0, nullptr, DI_NORMAL);
    long distance = 0;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const COLORREF want = GetPixel(memory, x, y), got = shown.At(x, y);
            distance += std::abs(GetRValue(want) - GetRValue(got)) +
                        std::abs(GetGValue(want) - GetGValue(got)) +
                        std::abs(GetBValue(want) - GetBValue(got));
        }
    }
    SelectObject(memory, old);
    DeleteObject(background);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return distance;
}

// The system icon that a message box shows on the screen is nearest to, or "none".
std::string ShownBoxIcon(HWND box)
{
    HWND icon = VisibleIconStatic(box);
    if (icon == nullptr)
        return "none";
    const struct
    {
        const char* name;
        LPCTSTR id;
    } icons[] = {{"information", IDI_INFORMATION},
                 {"warning", IDI_WARNING},
                 {"error", IDI_ERROR},
                 {"question", IDI_QUESTION}};
    std::string nearest = "none";
    long best = 0;
    for (const auto& candidate : icons)
    {
        const long distance = DistanceFromSystemIcon(icon, candidate.id);
        if (nearest == "none" || distance < best)
        {
            nearest = candidate.name;
            best = distance;
        }
    }
    return nearest;
}

class PickerCommands : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_demo.Started()) << "pathpicker.exe did not start"; }

    void Click(int id) { PostMessageA(m_demo.Control(id), BM_CLICK, 0, 0); }

    // The demo's popups other than its main dialog.
    std::vector<HWND> Popups() const
    {
        std::vector<HWND> popups;
        for (HWND hwnd : TopLevelWindowsOf(m_demo.ProcessId()))
        {
            if (hwnd != m_demo.Dialog())
                popups.push_back(hwnd);
        }
        return popups;
    }

    HWND WaitForPopup(const std::function<bool(HWND)>& match, DWORD timeoutMs = kWaitMs) const
    {
        HWND found = nullptr;
        PumpUntil(
            [&]
            {
                for (HWND hwnd : Popups())
                {
                    if (IsWindowEnabled(hwnd) && match(hwnd))
                        found = hwnd;
                }
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    HWND WaitForFileDialog() const
    {
        return WaitForPopup([](HWND hwnd) { return GetDlgItem(hwnd, kFileNameCombo) != nullptr; });
    }

    HWND WaitForFolderBrowser() const
    {
        return WaitForPopup([](HWND hwnd) { return ChildOfClass(hwnd, WC_TREEVIEWA) != nullptr; });
    }

    HWND WaitForBox(const std::string& caption, DWORD timeoutMs = kWaitMs) const
    {
        return WaitForPopup([&](HWND hwnd)
                            { return IsMessageBox(hwnd) && WindowText(hwnd) == caption; },
                            timeoutMs);
    }

    static void SetFileName(HWND fileDialog, const std::string& text)
    {
        HWND combo = GetDlgItem(fileDialog, kFileNameCombo);
        HWND edit = ChildOfClass(combo, "Edit");
        SendMessageTimeoutA(edit != nullptr ? edit : combo, WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000,
                            nullptr);
    }

    // Sent, not posted: it returns once the dialog has moved to the folder.
    static void GoToFolder(HWND fileDialog, const std::string& folder)
    {
        SetFileName(fileDialog, folder);
        SendMessageTimeoutA(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, IDOK)),
                            SMTO_ABORTIFHUNG, 5000, nullptr);
    }

    // A result box as the user meets it: over the demo's dialog, with the information icon.
    void ExpectDemoResultBox(HWND box)
    {
        EXPECT_EQ(GetWindow(box, GW_OWNER), m_demo.Dialog());
        SetForegroundWindow(box);
        std::string icon;
        EXPECT_TRUE(PumpUntil([&] { return (icon = ShownBoxIcon(box)) == "information"; }, 3000))
            << "the box shows icon: " << icon;
    }

    // What the Open and Save As dialogs show of the demo's filter list: one entry, all files.
    static void ExpectAllFilesFilter(HWND fileDialog)
    {
        HWND types = GetDlgItem(fileDialog, kFileTypeCombo);
        EXPECT_EQ(SendMessageA(types, CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(WindowText(types), "All files");
    }

    // The texts of the boxes with this caption, each closed in turn, until none follows.
    std::vector<std::string> CloseBoxesInTurn(const std::string& caption)
    {
        std::vector<std::string> texts;
        for (HWND box = WaitForBox(caption); box != nullptr; box = WaitForBox(caption, 3000))
        {
            texts.push_back(MessageBoxText(box));
            ExpectDemoResultBox(box);
            PostCommand(box, IDOK);
            PumpUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, kWaitMs);
            if (texts.size() > 100)
                break;
        }
        return texts;
    }

    void ExpectNoPopupFor(DWORD ms)
    {
        PumpFor(ms);
        for (HWND popup : Popups())
            ADD_FAILURE() << "unexpected window \"" << WindowText(popup) << "\" text \""
                          << MessageBoxText(popup) << "\"";
    }

    // The dialog takes the next click: it is enabled again and Open brings up its dialog.
    void ExpectReadyForNextClick()
    {
        // The last box may still be on its way out.
        PumpUntil([this] { return IsWindowEnabled(m_demo.Dialog()) && Popups().empty(); }, kWaitMs);
        EXPECT_TRUE(IsWindowEnabled(m_demo.Dialog()));
        ExpectNoPopupFor(200);
        Click(kOpenButton);
        HWND fileDialog = WaitForFileDialog();
        ASSERT_NE(fileDialog, nullptr) << "Open did not bring up its dialog again";
        PostCommand(fileDialog, IDCANCEL);
        ExpectNoPopupFor(1000);
    }

    DemoProcess m_demo;
};

std::vector<std::string> NumberedNames(int count, const std::string& stem)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + (i < 10 ? "0" : "") + std::to_string(i) + ".txt");
    return names;
}

std::string Lower(std::string text)
{
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TEST_F(PickerCommands, OpenShowsOneBoxPerChosenFileInListOrder)
{
    struct Case
    {
        const char* label;
        std::vector<std::string> names;
    } cases[] = {
        {"one file", {"single.txt"}},
        {"three files in one folder", {"beta.txt", "alpha.txt", "gamma.txt"}},
        {"forty files, list far past 260 characters", NumberedNames(40, "picked_file_number_")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A file of another type, left unchosen: the list shows it under the demo's filter.
        std::vector<std::string> files = c.names;
        files.push_back("unchosen.bin");
        TempFolder folder("pp_e2e_open", files);
        Click(kOpenButton);
        HWND fileDialog = WaitForFileDialog();
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(GetWindow(fileDialog, GW_OWNER), m_demo.Dialog());
        ExpectAllFilesFilter(fileDialog);
        HWND readOnly = GetDlgItem(fileDialog, kReadOnlyBox);
        EXPECT_TRUE(readOnly == nullptr || !IsWindowVisible(readOnly)) << "read-only box shown";
        GoToFolder(fileDialog, folder.Path());
        HWND list = ChildOfClass(fileDialog, WC_LISTVIEWA);
        const LRESULT listed = static_cast<LRESULT>(files.size());
        LRESULT count = 0;
        EXPECT_TRUE(PumpUntil(
            [&] { return (count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) == listed; }, 5000))
            << "the folder lists " << count << " of its " << listed << " files";
        SetFileName(fileDialog, QuotedList(c.names));
        PostCommand(fileDialog, IDOK);

        std::vector<std::string> expected;
        for (const std::string& name : c.names)
            expected.push_back(Lower(folder.PathOf(name)));
        std::vector<std::string> shown = CloseBoxesInTurn("GetNextPathName");
        for (std::string& text : shown)
            text = Lower(text);
        EXPECT_EQ(shown, expected);
        ExpectReadyForNextClick();
    }
}

TEST_F(PickerCommands, CancellingAnyDialogShowsNoBox)
{
    struct Case
    {
        const char* label;
        int button;
        bool browser;
    } cases[] = {
        {"Open", kOpenButton, false},
        {"Save", kSaveButton, false},
        {"Browse", kBrowseButton, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Click(c.button);
        HWND dialog = c.browser ? WaitForFolderBrowser() : WaitForFileDialog();
        ASSERT_NE(dialog, nullptr);
        PostCommand(dialog, IDCANCEL);
        ExpectNoPopupFor(1500);
        ExpectReadyForNextClick();
    }
}

TEST_F(PickerCommands, SaveAsExistingFileAsksToReplaceThenShowsItsPath)
{
    TempFolder folder("pp_e2e_save", {"existing.txt"});
    Click(kSaveButton);
    HWND fileDialog = WaitForFileDialog();
    ASSERT_NE(fileDialog, nullptr);
    EXPECT_EQ(GetWindow(fileDialog, GW_OWNER), m_demo.Dialog());
    ExpectAllFilesFilter(fileDialog);
    SetFileName(fileDialog, folder.PathOf("existing.txt"));
    PostCommand(fileDialog, IDOK);

    HWND prompt =
        WaitForPopup([fileDialog](HWND hwnd)
                     { return GetWindow(hwnd, GW_OWNER) == fileDialog && IsMessageBox(hwnd); });
    ASSERT_NE(prompt, nullptr) << "no overwrite prompt";
    EXPECT_NE(MessageBoxText(prompt).find("already exists"), std::string::npos)
        << MessageBoxText(prompt);
    PostCommand(prompt, IDYES);

    HWND box = WaitForBox("GetPathName");
    ASSERT_NE(box, nullptr);
    ExpectDemoResultBox(box);
    EXPECT_EQ(Lower(MessageBoxText(box)), Lower(folder.PathOf("existing.txt")));
    PostCommand(box, IDOK);
    ExpectReadyForNextClick();
}

std::string DisplayNameOf(const char* path)
{
    SHFILEINFOA info{};
    SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_DISPLAYNAME);
    return info.szDisplayName;
}

// A folder in the root of drive C, so that it is one level under the browser's first selection.
class RootFolder
{
public:
    RootFolder() : m_name("pp_e2e_browse_" + std::to_string(GetCurrentProcessId()))
    {
        CreateDirectoryA(Path().c_str(), nullptr);
    }
    ~RootFolder() { RemoveDirectoryA(Path().c_str()); }
    const std::string& Name() const { return m_name; }
    std::string Path() const { return "C:\\" + m_name; }

private:
    std::string m_name;
};

TEST_F(PickerCommands, BrowseOpensOnDriveCAndShowsTheChosenFolder)
{
    RootFolder folder;
    Click(kBrowseButton);
    HWND browser = WaitForFolderBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(GetWindow(browser, GW_OWNER), m_demo.Dialog());
    EXPECT_NE(ChildWithText(browser, "Please select a destination folder"), nullptr);
    RemoteTree tree(ChildOfClass(browser, WC_TREEVIEWA));
    ASSERT_TRUE(tree.Usable());

    const std::string driveC = DisplayNameOf("C:\\");
    std::string selected;
    EXPECT_TRUE(
        PumpUntil([&] { return (selected = tree.Text(tree.Selected())) == driveC; }, kWaitMs))
        << "selected \"" << selected << "\", drive C is \"" << driveC << "\"";

    HTREEITEM drive = tree.Selected();
    tree.Expand(drive);
    HTREEITEM target = nullptr;
    PumpUntil(
        [&]
        {
            for (HTREEITEM child : tree.Children(drive))
            {
                if (Lower(tree.Text(child)) == Lower(folder.Name()))
                    target = child;
            }
            return target != nullptr;
        },
        kWaitMs);
    ASSERT_NE(target, nullptr) << "no " << folder.Name() << " under " << driveC;
    tree.Select(target);
    ASSERT_TRUE(PumpUntil([&] { return tree.Selected() == target; }, kWaitMs));
    PumpFor(300);
    PostCommand(browser, IDOK);

    HWND box = WaitForBox("GetSelectedFolder");
    ASSERT_NE(box, nullptr);
    ExpectDemoResultBox(box);
    EXPECT_EQ(Lower(MessageBoxText(box)), Lower(folder.Path()));
    PostCommand(box, IDOK);
    ExpectReadyForNextClick();
}
} // namespace
