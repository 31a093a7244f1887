// The demo's Open, Save and Browse buttons clicked in the real pathpicker.exe, with Wine's real
// dialogs answered from this process.
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/RemoteTree.h"
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/TestText.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using pp::test::ChildOfClass;
using pp::test::ChildWithText;
using pp::test::DemoProcess;
using pp::test::IsFileDialog;
using pp::test::IsFolderBrowser;
using pp::test::IsMessageBox;
using pp::test::MessageBoxText;
using pp::test::PostCommand;
using pp::test::PumpFor;
using pp::test::PumpUntil;
using pp::test::QuotedList;
using pp::test::RemoteTree;
using pp::test::SendFileName;
using pp::test::SendFileNameAndAccept;
using pp::test::ShownBoxIcon;
using pp::test::TempFolder;
using pp::test::WideMessageBoxText;
using pp::test::WindowText;

constexpr int kOpenButton = 1000;
constexpr int kSaveButton = 1001;
constexpr int kBrowseButton = 1004;
constexpr int kFileTypeCombo = 0x470;
constexpr int kReadOnlyBox = 0x410;
constexpr DWORD kWaitMs = 15000;

// A box of the demo's as the user reads it: its caption and its text.
struct Shown
{
    std::string caption, text;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* os)
{
    *os << shown.caption << ": \"" << shown.text << "\"";
}

class PickerCommands : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_demo.Started()) << "pathpicker.exe did not start"; }

    void Click(int id) { PostMessageA(m_demo.Control(id), BM_CLICK, 0, 0); }

    HWND WaitForFileDialog() const { return m_demo.WaitForPopup(IsFileDialog); }
    HWND WaitForFolderBrowser() const { return m_demo.WaitForPopup(IsFolderBrowser); }

    HWND WaitForBox(const std::string& caption, DWORD timeoutMs = kWaitMs) const
    {
        return m_demo.WaitForPopup([&](HWND hwnd)
                                   { return IsMessageBox(hwnd) && WindowText(hwnd) == caption; },
                                   timeoutMs);
    }

    // The demo's own boxes, not a prompt of the system dialog's.
    HWND WaitForResultBox(DWORD timeoutMs = kWaitMs) const
    {
        return m_demo.WaitForPopup(
            [this](HWND hwnd)
            { return IsMessageBox(hwnd) && GetWindow(hwnd, GW_OWNER) == m_demo.Dialog(); },
            timeoutMs);
    }

    // Sent, not posted: it returns once the dialog has moved to the folder.
    static void GoToFolder(HWND fileDialog, const std::string& folder)
    {
        SendFileNameAndAccept(fileDialog, folder, kWaitMs);
    }

    // The Open dialog moved to the folder, and once it lists all its files, these chosen.
    static void ChooseInFolder(HWND fileDialog, const TempFolder& folder, std::size_t files,
                               const std::vector<std::string>& chosen)
    {
        GoToFolder(fileDialog, folder.Path());
        HWND list = ChildOfClass(fileDialog, WC_LISTVIEWA);
        const auto listed = static_cast<LRESULT>(files);
        LRESULT count = 0;
        EXPECT_TRUE(PumpUntil(
            [&] { return (count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) == listed; },
            kWaitMs))
            << "the folder lists " << count << " of its " << listed << " files";
        SendFileName(fileDialog, QuotedList(chosen));
        PostCommand(fileDialog, IDOK);
    }

    // Save As from the demo's button, the path typed into the name box and OK pressed.
    void SaveAs(const std::string& path)
    {
        Click(kSaveButton);
        HWND fileDialog = WaitForFileDialog();
        ASSERT_NE(fileDialog, nullptr) << "no Save As dialog";
        SendFileName(fileDialog, path);
        PostCommand(fileDialog, IDOK);
    }

    // A result box as the user meets it: over the demo's dialog, with the information icon.
    void ExpectDemoResultBox(HWND box)
    {
        EXPECT_EQ(GetWindow(box, GW_OWNER), m_demo.Dialog());
        SetForegroundWindow(box);
        std::string icon;
        EXPECT_TRUE(PumpUntil([&] { return (icon = ShownBoxIcon(box)) == "information"; }, kWaitMs))
            << "the box shows icon: " << icon;
    }

    // What the Open and Save As dialogs show of the demo's filter list: one entry, all files.
    static void ExpectAllFilesFilter(HWND fileDialog)
    {
        HWND types = GetDlgItem(fileDialog, kFileTypeCombo);
        EXPECT_EQ(SendMessageA(types, CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(WindowText(types), "All files");
    }

    // A result box read (its text through the wide message, whatever the code page holds) and
    // closed.
    Shown CloseBox(HWND box)
    {
        const Shown shown{WindowText(box), WideMessageBoxText(box)};
        ExpectDemoResultBox(box);
        PostCommand(box, IDOK);
        PumpUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, kWaitMs);
        return shown;
    }

    // The result boxes, each closed in turn, until none follows.
    std::vector<Shown> CloseBoxesInTurn()
    {
        std::vector<Shown> shown;
        for (HWND box = WaitForResultBox(); box != nullptr && shown.size() <= 100;
             box = WaitForResultBox(3000))
            shown.push_back(CloseBox(box));
        return shown;
    }

    void ExpectNoPopupFor(DWORD ms)
    {
        PumpFor(ms);
        for (HWND popup : m_demo.Popups())
            ADD_FAILURE() << "unexpected window \"" << WindowText(popup) << "\" text \""
                          << MessageBoxText(popup) << "\"";
    }

    // The last box may still be on its way out.
    void WaitUntilIdle()
    {
        PumpUntil([this] { return IsWindowEnabled(m_demo.Dialog()) && m_demo.Popups().empty(); },
                  kWaitMs);
    }

    // The dialog takes the next click: it is enabled again and Open brings up its dialog.
    void ExpectReadyForNextClick()
    {
        WaitUntilIdle();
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

std::vector<Shown> Lower(std::vector<Shown> shown)
{
    for (Shown& box : shown)
        box.text = Lower(box.text);
    return shown;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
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
        ChooseInFolder(fileDialog, folder, files.size(), c.names);

        std::vector<Shown> expected;
        for (const std::string& name : c.names)
            expected.push_back({"GetNextPathName", Lower(folder.PathOf(name))});
        EXPECT_EQ(Lower(CloseBoxesInTurn()), expected);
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
    SendFileName(fileDialog, folder.PathOf("existing.txt"));
    PostCommand(fileDialog, IDOK);

    HWND prompt = m_demo.WaitForPopup(
        [fileDialog](HWND hwnd)
        { return GetWindow(hwnd, GW_OWNER) == fileDialog && IsMessageBox(hwnd); });
    ASSERT_NE(prompt, nullptr) << "no overwrite prompt";
    EXPECT_NE(MessageBoxText(prompt).find("already exists"), std::string::npos)
        << MessageBoxText(prompt);
    PostCommand(prompt, IDYES);

    HWND box = WaitForBox("GetPathName");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Lower(CloseBox(box).text), Lower(folder.PathOf("existing.txt")));
    ExpectReadyForNextClick();
}

// Names in four scripts and beyond the Basic Multilingual Plane. The wide program shows each
// exactly; the 8-bit one, under code page 1252, those it holds, and says of the others that it
// cannot show them rather than show a path that names no file or another one.
struct ScriptName
{
    const char* label;
    const char* name;
    // How code page 1252 shows it: a '?' for each UTF-16 unit it lacks.
    const char* in1252;
};
const ScriptName kScriptNames[] = {
    {"plain letters", "plain", "plain"},
    {"a Western accent", "café", "café"},
    {"Greek", "αβγ", "???"},
    {"Cyrillic", "жук", "???"},
    {"Japanese", "日本語", "???"},
    {"an emoji beyond the BMP", "\U0001F600", "??"},
};
constexpr bool kWideForm = sizeof(TCHAR) > 1;
const std::string kCannotShow =
    "The chosen name has letters this program cannot show in its character set.";

// Where a path stands among the chosen files, as the box says it: {3, 6} for the 3rd of 6.
struct Place
{
    int place, count;
};

// The box the demo shows for a chosen path: the path under its own caption, or, for a name it
// cannot show, which one it is and how it reads in the code page.
Shown ShownFor(const ScriptName& name, const char* caption, const std::string& folder,
               const std::string& suffix, const char* cannotShowCaption, Place place = {1, 1})
{
    if (kWideForm || name.name == std::string(name.in1252))
        return {caption, folder + "\\" + name.name + suffix};
    static const char* const kOrdinals[] = {"", "1st", "2nd", "3rd", "4th", "5th", "6th"};
    std::string text = kCannotShow;
    if (place.count > 1)
        text += std::string(" It is the ") + kOrdinals[place.place] + " of " +
                std::to_string(place.count) + " chosen files.";
    text += " As far as the character set shows it, the path reads:\n\n" + folder + "\\" +
            name.in1252 + suffix;
    return {cannotShowCaption, text};
}

class PickerScriptNames : public PickerCommands
{
protected:
    void SetUp() override
    {
        if (!kWideForm && GetACP() != 1252)
            GTEST_SKIP() << "the 8-bit expectations are for code page 1252, not " << GetACP();
        PickerCommands::SetUp();
    }
};

TEST_F(PickerScriptNames, OpenShowsEachChosenFileExactly)
{
    std::vector<std::string> files;
    for (const ScriptName& name : kScriptNames)
        files.push_back(std::string(name.name) + ".txt");
    TempFolder folder("pp_e2e_scripts", files);
    Click(kOpenButton);
    HWND fileDialog = WaitForFileDialog();
    ASSERT_NE(fileDialog, nullptr);
    ChooseInFolder(fileDialog, folder, files.size(), files);

    std::vector<Shown> expected;
    const int count = static_cast<int>(std::size(kScriptNames));
    for (int i = 0; i < count; ++i)
        expected.push_back(ShownFor(kScriptNames[i], "GetNextPathName", folder.Path(), ".txt",
                                    "IsPathUnrepresentable", {i + 1, count}));
    const std::vector<Shown> shown = CloseBoxesInTurn();
    EXPECT_EQ(shown, expected);
    for (const Shown& box : shown)
    {
        EXPECT_TRUE(box.caption != "GetNextPathName" || Exists(box.text))
            << box.text << " names no file";
    }
    ExpectReadyForNextClick();
}

TEST_F(PickerScriptNames, SaveAsShowsATypedNameExactly)
{
    TempFolder folder("pp_e2e_script_save", {});
    for (const ScriptName& name : kScriptNames)
    {
        SCOPED_TRACE(name.label);
        const std::string path = folder.PathOf(std::string(name.name) + ".txt");
        ASSERT_NO_FATAL_FAILURE(SaveAs(path));
        HWND box = WaitForResultBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(CloseBox(box),
                  ShownFor(name, "GetPathName", folder.Path(), ".txt", "IsNameUnrepresentable"));
        WaitUntilIdle();
    }
    ExpectReadyForNextClick();
}

std::string DisplayNameOf(const char* path)
{
    SHFILEINFOA info{};
    SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_DISPLAYNAME);
    return info.szDisplayName;
}

// The folders of a path below its drive, "C:\\a\\b" giving "a" and "b".
std::vector<std::string> FoldersBelowDrive(const std::string& path)
{
    std::vector<std::string> folders;
    for (std::size_t start = 3; start < path.size();)
    {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        folders.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

// The folder browser as the demo opens it: drive C selected; then each folder of the path below
// it expanded in turn (compared without case, as the tree shows what the disk holds), the last
// selected and OK pressed. False, with the browser left up, when a step did not come in time.
bool BrowseTo(HWND browser, const std::string& path)
{
    RemoteTree tree(ChildOfClass(browser, WC_TREEVIEWA));
    EXPECT_TRUE(tree.Usable());
    const std::string driveC = DisplayNameOf("C:\\");
    std::string selected;
    EXPECT_TRUE(
        PumpUntil([&] { return (selected = tree.Text(tree.Selected())) == driveC; }, kWaitMs))
        << "selected \"" << selected << "\", drive C is \"" << driveC << "\"";
    HTREEITEM item = tree.Selected();
    for (const std::string& folder : FoldersBelowDrive(path))
    {
        tree.Expand(item);
        HTREEITEM parent = item;
        item = nullptr;
        PumpUntil(
            [&]
            {
                for (HTREEITEM child : tree.Children(parent))
                {
                    if (lstrcmpiW(ToWide(tree.Text(child)).c_str(), ToWide(folder).c_str()) == 0)
                        item = child;
                }
                return item != nullptr;
            },
            kWaitMs);
        if (item == nullptr)
        {
            ADD_FAILURE() << "no " << folder << " on the way to " << path;
            return false;
        }
    }
    tree.Select(item);
    if (!PumpUntil([&] { return tree.Selected() == item; }, kWaitMs))
        return false;
    // The browser takes the selection in its own time.
    PumpFor(300);
    PostCommand(browser, IDOK);
    return true;
}

TEST_F(PickerCommands, BrowseOpensOnDriveCAndShowsTheChosenFolder)
{
    TempFolder folder("pp_e2e_browse", {}, {"chosen"});
    Click(kBrowseButton);
    HWND browser = WaitForFolderBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(GetWindow(browser, GW_OWNER), m_demo.Dialog());
    EXPECT_NE(ChildWithText(browser, "Please select a destination folder"), nullptr);
    ASSERT_TRUE(BrowseTo(browser, folder.PathOf("chosen")));

    HWND box = WaitForBox("GetSelectedFolder");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Lower(CloseBox(box).text), Lower(folder.PathOf("chosen")));
    ExpectReadyForNextClick();
}

TEST_F(PickerScriptNames, BrowseShowsTheChosenFolderExactly)
{
    std::vector<std::string> folders;
    for (const ScriptName& name : kScriptNames)
        folders.push_back(name.name);
    TempFolder folder("pp_e2e_script_browse", {}, folders);
    for (const ScriptName& name : kScriptNames)
    {
        SCOPED_TRACE(name.label);
        Click(kBrowseButton);
        HWND browser = WaitForFolderBrowser();
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(BrowseTo(browser, folder.PathOf(name.name)));
        HWND box = WaitForResultBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(CloseBox(box),
                  ShownFor(name, "GetSelectedFolder", folder.Path(), "", "IsNameUnrepresentable"));
        WaitUntilIdle();
    }
    ExpectReadyForNextClick();
}

// The units the demo counts a path in: bytes in the 8-bit form.
const std::string kUnit = kWideForm ? "characters" : "bytes";

// A path longer than the file buffer's 259 characters, typed into the Save As name box: the
// dialog refuses it (FNERR_BUFFERTOOSMALL), and the demo says so rather than nothing. Wine's
// dialog dies from 271 characters on.
TEST_F(PickerCommands, SaveAsOfAPathPastTheLimitSaysSo)
{
    TempFolder folder("pp_e2e_save_long", {});
    const std::string path = folder.PathOf(std::string(261 - folder.Path().size(), 'p'));
    ASSERT_EQ(path.size(), 262u);
    ASSERT_NO_FATAL_FAILURE(SaveAs(path));

    HWND box = WaitForResultBox();
    ASSERT_NE(box, nullptr) << "no box: the refused path went unsaid";
    EXPECT_EQ(CloseBox(box),
              (Shown{"IsSelectionTooLarge", "The chosen path is too long. This program takes "
                                            "paths of at most 259 " +
                                                kUnit + "."}));
    ExpectReadyForNextClick();
}

// The shell's path calls cut a folder's path at 260 characters: a folder 317 characters deep
// still comes back whole.
class LongFolder
{
public:
    // Under `parent`, a folder of `first` characters holding one of `second`.
    LongFolder(const std::string& parent, std::size_t first, std::size_t second)
        : m_outer(parent + "\\" + std::string(first, 'o')),
          m_inner(m_outer + "\\" + std::string(second, 'i'))
    {
        CreateDirectoryW(LongForm(m_outer).c_str(), nullptr);
        CreateDirectoryW(LongForm(m_inner).c_str(), nullptr);
    }
    ~LongFolder()
    {
        RemoveDirectoryW(LongForm(m_inner).c_str());
        RemoveDirectoryW(LongForm(m_outer).c_str());
    }
    LongFolder(const LongFolder&) = delete;
    LongFolder& operator=(const LongFolder&) = delete;

    const std::string& Path() const { return m_inner; }

private:
    static std::wstring LongForm(const std::string& path) { return L"\\\\?\\" + ToWide(path); }

    std::string m_outer, m_inner;
};

TEST_F(PickerCommands, BrowseOfAFolderPastThePathLimitShowsItWhole)
{
    TempFolder base("pp_e2e_browse_long", {});
    const std::size_t first = 200;
    LongFolder folder(base.Path(), first, 317 - base.Path().size() - first - 2);
    ASSERT_EQ(folder.Path().size(), 317u);
    ASSERT_NE(GetFileAttributesW((L"\\\\?\\" + ToWide(folder.Path())).c_str()),
              INVALID_FILE_ATTRIBUTES);
    Click(kBrowseButton);
    HWND browser = WaitForFolderBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(BrowseTo(browser, folder.Path()));

    HWND box = WaitForResultBox();
    ASSERT_NE(box, nullptr) << "no box: the chosen folder went unsaid";
    // One line of 317 letters makes the box wider than the test display (measured), so that its
    // icon cannot be read back from the screen: the box is read and closed as it is.
    EXPECT_EQ(WindowText(box), "GetSelectedFolder");
    EXPECT_EQ(Lower(WideMessageBoxText(box)), Lower(folder.Path()));
    PostCommand(box, IDOK);
    PumpUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, kWaitMs);
    ExpectReadyForNextClick();
}

// Under code page 932 (the test run under a Japanese locale, see CMakeLists.txt). A path of
// Japanese letters that fits the wide form's 259 characters takes two bytes a letter in the
// 8-bit form: past its 259 bytes there, so refused, and the box says by how much.
class PickerCodePage932 : public PickerCommands
{
protected:
    void SetUp() override
    {
        if (const char* expected = std::getenv("PP_EXPECT_ACP"))
        {
            ASSERT_EQ(std::to_string(GetACP()), expected) << "the locale gave no code page 932";
        }
        if (GetACP() != 932)
            GTEST_SKIP() << "for code page 932, not " << GetACP();
        PickerCommands::SetUp();
    }
};

TEST_F(PickerCodePage932, SaveAsOfAPathPastThe8BitLimitSaysSo)
{
    TempFolder folder("pp_e2e_save_932", {});
    std::string letters;
    for (int i = 0; i < 40; ++i)
        letters += "日本語";
    const std::string path = folder.PathOf(letters + ".txt");
    const std::size_t bytes = folder.Path().size() + 1 + 2 * 120 + 4;
    ASSERT_GT(bytes, 259u);
    ASSERT_NO_FATAL_FAILURE(SaveAs(path));

    HWND box = WaitForResultBox();
    ASSERT_NE(box, nullptr) << "no box: the refused path went unsaid";
    const Shown expected =
        kWideForm ? Shown{"GetPathName", path}
                  : Shown{"IsSelectionTooLarge",
                          "The chosen path is too long. It is " + std::to_string(bytes) +
                              " bytes long; this program takes paths of at most 259.\n\n" + path};
    EXPECT_EQ(CloseBox(box), expected);
    ExpectReadyForNextClick();
}
} // namespace
