#include "app/CDemoDlg.h"

#include "tests/win/support/IconPicture.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"
#include "tests/win/support/ImportHook.h"
#include "tests/win/support/TestText.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace pp::test;
using pp::test::ImportHook;

namespace
{
// The dialog loads its icon through the application object.
class CTestApp : public CWinApp
{
};
// Constructing a CWinApp registers it as the program's application object, so it must exist before
// a dialog opens. MFC allows only one in a program.
CTestApp theTestApp;

// An icon's colour and mask bits, top-down, 32 bits a pixel; empty for no icon.
struct IconBits
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> color, mask;
    // Compares the sizes and both pixel lists, so icons of different sizes are unequal. Two empty
    // values are equal, which is why a test checks the width before it compares.
    bool operator==(const IconBits&) const = default;
};

// Gives nothing for a null or unreadable bitmap and then leaves width and height as the caller set
// them.
std::vector<std::uint32_t> BitmapBits(HBITMAP bitmap, int* width, int* height)
{
    BITMAP bm{};
    if (bitmap == nullptr || !GetObjectA(bitmap, sizeof bm, &bm))
        return {};
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for the rows from the top down; a positive one would give them from
    // the bottom up.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding, so one element a pixel is enough: a 32 by 32
    // bitmap takes 1024.
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, bm.bmHeight, bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bits;
}

// Copies the pixels out and leaves the icon itself to the caller, so the result stays valid after
// the icon or its window is gone. A null icon gives an empty value with width 0.
IconBits BitsOf(HICON icon)
{
    IconBits bits;
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return bits;
    // The mask's size is kept apart because it need not be the icon's: in a black and white icon
    // the mask holds two images, one above the other, and is twice as high.
    int maskWidth = 0, maskHeight = 0;
    bits.color = BitmapBits(info.hbmColor, &bits.width, &bits.height);
    bits.mask = BitmapBits(info.hbmMask, &maskWidth, &maskHeight);
    // Such an icon has no colour bitmap, so only the mask can tell its width.
    if (info.hbmColor == nullptr)
        bits.width = maskWidth;
    // GetIconInfo creates both bitmaps for the caller, who has to delete them or leak two GDI
    // objects a call.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bits;
}

// A resource icon of this program at the size of the icon it is compared with.
IconBits ResourceIconBits(WORD id, int size)
{
    // Loaded without LR_SHARED, so the icon belongs to this function and is destroyed once its
    // pixels are copied. An id that does not load ends as an empty value.
    HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
    IconBits bits = BitsOf(icon);
    DestroyIcon(icon);
    return bits;
}

// Reads what the dialog shows once it is up, then closes it.
class CInspectedDemoDlg : public CDemoDlg
{
public:
    IconBits big, small;
    std::string emailTarget, homePageTarget;
    int emailMode = 0, homePageMode = 0;

protected:
    BOOL OnInitDialog() override
    {
        // The base class goes first, as the icons and links are read only after its own set-up has
        // run.
        BOOL result = CDemoDlg::OnInitDialog();
        // The handle still belongs to the window, so it is read here while the dialog lives and is
        // not destroyed.
        big = BitsOf(reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_BIG, 0)));
        small = BitsOf(reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0)));
        emailTarget = FromText(m_lnkEmail.GetLinkUrl());
        homePageTarget = FromText(m_lnkHomePage.GetLinkUrl());
        emailMode = m_lnkEmail.GetUnderlineMode();
        homePageMode = m_lnkHomePage.GetUnderlineMode();
        // Posted, so that it is handled only after this function has returned and the dialog is
        // fully up. DoModal then ends with IDCANCEL, which the icon test checks.
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        return result;
    }
};
} // namespace

TEST(DemoDialogInProcess, WindowIconIsTheAppIconBigAndSmall)
{
    CInspectedDemoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    for (const auto& [label, shown] : {std::pair{"ICON_BIG", &dlg.big}, {"ICON_SMALL", &dlg.small}})
    {
        SCOPED_TRACE(label);
        ASSERT_GT(shown->width, 0) << "no window icon";
        // The resource is loaded at the width the window shows, since the same icon at another
        // size has other pixels and would not compare equal.
        EXPECT_TRUE(*shown == ResourceIconBits(128, shown->width)) << "not icon 128";
        for (WORD other : {132, 133, 134, 135})
            EXPECT_FALSE(*shown == ResourceIconBits(other, shown->width)) << "icon " << other;
    }
}

TEST(DemoDialogInProcess, LinksGetAMailtoAndAnHttpTargetAndAPermanentUnderline)
{
    CInspectedDemoDlg dlg;
    dlg.DoModal();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix: "mailto:" further along would not count.
    EXPECT_EQ(dlg.emailTarget.rfind("mailto:", 0), 0u) << dlg.emailTarget;
    EXPECT_EQ(dlg.homePageTarget.rfind("http://", 0), 0u) << dlg.homePageTarget;
    EXPECT_EQ(dlg.emailMode, CLinkLabel::UnderlineAlways);
    EXPECT_EQ(dlg.homePageMode, CLinkLabel::UnderlineAlways);
}

namespace
{
constexpr UINT kChangeDpiStep = WM_APP + 40;

struct ShownAtDpi
{
    RECT window{};
    IconBits big, small;
    std::vector<std::pair<int, RECT>> children; // id, rectangle in the dialog
    std::vector<std::pair<int, LONG>> fontHeights;
    std::vector<int> buttonsShowingTheirIconAt64; // ids
};

// Tells the running dialog its DPI is now `dpi`, as the system does when it is moved to another
// monitor, and reads what it shows before and after; then closes it.
class CDpiChangedDemoDlg : public CDemoDlg
{
public:
    explicit CDpiChangedDemoDlg(UINT dpi) : m_nNewDpi(dpi) {}

    ShownAtDpi before, after;
    RECT suggested{};

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDemoDlg::OnInitDialog();
        PostMessage(kChangeDpiStep);
        return result;
    }
    afx_msg LRESULT OnChangeDpiStep(WPARAM, LPARAM)
    {
        before = Shown();
        suggested = {20, 10, 20 + 2 * (before.window.right - before.window.left),
                     10 + 2 * (before.window.bottom - before.window.top)};
        RECT given = suggested;
        SendMessage(WM_DPICHANGED, MAKEWPARAM(m_nNewDpi, m_nNewDpi),
                    reinterpret_cast<LPARAM>(&given));
        after = Shown();
        // Read from the screen once drawn: each button's icon is its own 64-pixel image.
        WaitUntilDrawn(m_hWnd);
        for (const auto& [id, iconId] : {std::pair{1000, 134}, {1001, 132}, {1004, 135}, {1, 133}})
            if (Shows(ScreenCapture::OfWindow(::GetDlgItem(m_hWnd, id)),
                      PictureOfResourceIcon(GetModuleHandleA(nullptr), iconId, 64)))
                after.buttonsShowingTheirIconAt64.push_back(id);
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    ShownAtDpi Shown()
    {
        ShownAtDpi shown;
        GetWindowRect(&shown.window);
        shown.big = BitsOf(reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_BIG, 0)));
        shown.small = BitsOf(reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0)));
        for (int id : {1000, 1001, 1004, 1, 1012, 1013})
        {
            HWND child = ::GetDlgItem(m_hWnd, id);
            RECT r;
            ::GetWindowRect(child, &r);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            shown.children.emplace_back(id, r);
            LOGFONTA lf{};
            GetObjectA(reinterpret_cast<HGDIOBJ>(::SendMessageA(child, WM_GETFONT, 0, 0)),
                       sizeof lf, &lf);
            shown.fontHeights.emplace_back(id, lf.lfHeight);
        }
        return shown;
    }

    UINT m_nNewDpi;
};

BEGIN_MESSAGE_MAP(CDpiChangedDemoDlg, CDemoDlg)
ON_MESSAGE(kChangeDpiStep, OnChangeDpiStep)
END_MESSAGE_MAP()
} // namespace

TEST(DemoDialogInProcess, AtANewDpiTheDialogTakesTheRectangleAndNothingStaysAtTheOldSize)
{
    CDpiChangedDemoDlg dlg(192);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(EqualRect(&dlg.after.window, &dlg.suggested));
    // 96 DPI before: 32 and 16 pixels; at 192 each is drawn from the icon's own image of twice
    // the size, not stretched.
    EXPECT_EQ(dlg.before.big.width, 32);
    EXPECT_EQ(dlg.before.small.width, 16);
    EXPECT_EQ(dlg.after.big.width, 64);
    EXPECT_EQ(dlg.after.small.width, 32);
    EXPECT_TRUE(dlg.after.big == ResourceIconBits(128, 64)) << "big icon not icon 128 at 64";
    EXPECT_TRUE(dlg.after.small == ResourceIconBits(128, 32)) << "small icon not icon 128 at 32";
    EXPECT_EQ(dlg.after.buttonsShowingTheirIconAt64, (std::vector<int>{1000, 1001, 1004, 1}))
        << "a button still draws its icon at the old DPI's size";
    for (std::size_t i = 0; i < dlg.after.children.size(); ++i)
    {
        const auto& [id, was] = dlg.before.children[i];
        const RECT& now = dlg.after.children[i].second;
        SCOPED_TRACE("control " + std::to_string(id));
        // The buttons keep their template places, twice as far out; the links fit their text.
        if (id != 1012 && id != 1013)
        {
            EXPECT_EQ(now.left, 2 * was.left);
            EXPECT_EQ(now.right, 2 * was.right);
            EXPECT_EQ(now.bottom, 2 * was.bottom);
        }
        EXPECT_EQ(now.top, 2 * was.top);
        // 8 points: 11 pixels at 96 DPI, 21 at 192.
        EXPECT_EQ(std::abs(dlg.before.fontHeights[i].second), 11);
        EXPECT_EQ(std::abs(dlg.after.fontHeights[i].second), 21);
    }
}

namespace
{
// What the dialog's commands hand the system, recorded on the way to the real functions, so
// that the real dialogs still show and are answered.
struct FileDialogCall
{
    bool open;
    HWND owner;
    DWORD flags;
    std::string filter; // up to and with the list's closing NUL
    // Only whether the caller supplied each of these, not what they held.
    bool defExt, initialDir, title;
};
struct BrowseCall
{
    HWND owner;
    bool root;
    std::string title, initialFolder;
    UINT flags;
};
struct BoxCall
{
    HWND owner;
    std::string text, caption;
    UINT type;
};

// Filled by the recording functions while DoModal runs, in the order of the calls, and emptied by
// Forget.
std::vector<FileDialogCall> g_fileDialogs;
std::vector<BrowseCall> g_browses;
std::vector<BoxCall> g_boxes;
// The recording functions are plain functions with no object of their own, so they find the real
// functions through these pointers. They have to be set before the dialog makes its first call.
ImportHook* g_pOpenHook = nullptr;
ImportHook* g_pSaveHook = nullptr;
ImportHook* g_pBrowseHook = nullptr;
ImportHook* g_pBoxHook = nullptr;
// Stays set after the dialog has closed, so that the recorded owners can still be compared with
// it.
HWND g_hDemo = nullptr;

// The picker hands the wide dialogs its texts; they are plain letters here.
std::string FilterList(const wchar_t* filter)
{
    std::string list;
    // The list ends at two NULs in a row, while a single one only parts a label from its pattern.
    // "All files", NUL, "*.*", NUL, NUL thus gives 15 characters. A null filter gives an empty
    // string, and the limit of 1024 stops the walk if the end is never found.
    for (const wchar_t* p = filter; p != nullptr && list.size() < 1024; ++p)
    {
        list += static_cast<char>(*p);
        if (*p == '\0' && list.size() >= 2 && list[list.size() - 2] == '\0')
            break;
    }
    return list;
}

// Keeps a null text apart from an empty one in the records.
std::string TextOrNull(LPCTSTR text)
{
    return text != nullptr ? FromText(text) : "<null>";
}

// The message boxes go by the program's character form; the picker calls the wide dialogs in
// both forms.
const char* const kBoxName = sizeof(TCHAR) > 1 ? "MessageBoxW" : "MessageBoxA";

void RecordFileDialog(bool open, const OPENFILENAMEW* record)
{
    // Copied before the real dialog runs, because that dialog writes its results into the same
    // record, flags included.
    g_fileDialogs.push_back({open, record->hwndOwner, record->Flags,
                             FilterList(record->lpstrFilter), record->lpstrDefExt != nullptr,
                             record->lpstrInitialDir != nullptr, record->lpstrTitle != nullptr});
}

BOOL WINAPI RecordOpen(LPOPENFILENAMEW record)
{
    RecordFileDialog(true, record);
    // Goes through the hook to the real function; calling it by name could lead back here through
    // the replaced import.
    return g_pOpenHook->Original<decltype(&GetOpenFileNameW)>()(record);
}

BOOL WINAPI RecordSave(LPOPENFILENAMEW record)
{
    RecordFileDialog(false, record);
    return g_pSaveHook->Original<decltype(&GetSaveFileNameW)>()(record);
}

PIDLIST_ABSOLUTE WINAPI RecordBrowse(LPBROWSEINFOW info)
{
    // The lParam is read as text in the program's character form and kept as the folder to start
    // in. Of the root only its presence is kept.
    g_browses.push_back({info->hwndOwner, info->pidlRoot != nullptr,
                         info->lpszTitle != nullptr ? FromWide(info->lpszTitle) : "<null>",
                         TextOrNull(reinterpret_cast<LPCTSTR>(info->lParam)), info->ulFlags});
    return g_pBrowseHook->Original<decltype(&SHBrowseForFolderW)>()(info);
}

int WINAPI RecordBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    g_boxes.push_back({owner, TextOrNull(text), TextOrNull(caption), type});
    // MessageBox is a macro for the wide or the 8-bit function, so the type taken here follows the
    // same character form as kBoxName.
    return g_pBoxHook->Original<decltype(&MessageBox)>()(owner, text, caption, type);
}

class CScriptedDemoDlg : public CDemoDlg
{
protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDemoDlg::OnInitDialog();
        // Published only after the base class has set the dialog up, so a step that waits for this
        // handle finds the controls in place.
        g_hDemo = m_hWnd;
        return result;
    }
};

Step Click(int id)
{
    return [id]
    {
        // A modal dialog disables its owner, so a disabled demo means that something else is still
        // open. False leaves the step to be tried again.
        if (g_hDemo == nullptr || !IsWindowEnabled(g_hDemo))
            return false;
        // Posted, because the click opens a modal dialog: a sent message would return only after
        // that dialog closed, and the script could not go on to answer it.
        PostMessageA(GetDlgItem(g_hDemo, id), BM_CLICK, 0, 0);
        return true;
    };
}

// Answers message boxes until the demo's own boxes number `count` and the demo takes input
// again; then closes the demo. The file dialog's replace prompt is answered yes.
Step AnswerBoxesThenClose(std::size_t count)
{
    return [count]
    {
        if (HWND box = FindMessageBox())
        {
            // The owner tells the boxes apart. One owned by the demo is its own report and gets
            // OK; any other is taken for the replace prompt and gets Yes.
            PostCommand(box, GetWindow(box, GW_OWNER) == g_hDemo ? IDOK : IDYES);
            return false;
        }
        // A box is recorded before it shows, so the count alone does not prove it has been
        // answered. The demo must also be enabled again and no file dialog may be left, or the
        // cancel would come too early.
        if (g_boxes.size() < count || !IsWindowEnabled(g_hDemo) || FindFileDialog() != nullptr)
            return false;
        PostCommand(g_hDemo, IDCANCEL);
        return true;
    };
}

// The hooks are members and so are constructed before SetUp, which then makes them reachable for
// the recording functions and stops the test if one is not in place.
class DemoCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Forget();
        g_pOpenHook = &m_open;
        g_pSaveHook = &m_save;
        g_pBrowseHook = &m_browse;
        g_pBoxHook = &m_box;
        ASSERT_TRUE(m_open.Installed() && m_save.Installed() && m_browse.Installed() &&
                    m_box.Installed());
    }

    // What earlier runs recorded.
    static void Forget()
    {
        g_fileDialogs.clear();
        g_browses.clear();
        g_boxes.clear();
        // Cleared so that the next script waits for its own dialog and does not click in one that
        // has already closed.
        g_hDemo = nullptr;
    }

    void Run(std::vector<Step> steps)
    {
        CScriptedDemoDlg dlg;
        // The script has to exist before DoModal, which does not return until the demo closes; the
        // steps run in the meantime. If the demo closes early, the check below tells how far the
        // script came.
        ModalSteps script(std::move(steps));
        dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << "script stopped after step " << script.StepsDone();
    }

    void ExpectBoxes(const std::string& caption, const std::vector<std::string>& texts)
    {
        ASSERT_EQ(g_boxes.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            SCOPED_TRACE("box " + std::to_string(i));
            EXPECT_EQ(g_boxes[i].owner, g_hDemo);
            EXPECT_EQ(g_boxes[i].caption, caption);
            // Windows paths are the same whatever the case of their letters, so "c:\" and "C:\"
            // both pass here.
            EXPECT_STRCASEEQ(g_boxes[i].text.c_str(), texts[i].c_str());
            EXPECT_EQ(g_boxes[i].type, 0x40u) << "MB_ICONINFORMATION with one OK button";
        }
    }

    // "All files", "*.*", and the NUL that ends the list.
    const std::string kAllFiles{"All files\0*.*\0\0", 15};

    ImportHook m_open{"comdlg32.dll", "GetOpenFileNameW",
                      reinterpret_cast<const void*>(&RecordOpen)};
    ImportHook m_save{"comdlg32.dll", "GetSaveFileNameW",
                      reinterpret_cast<const void*>(&RecordSave)};
    ImportHook m_browse{"shell32.dll", "SHBrowseForFolderW",
                        reinterpret_cast<const void*>(&RecordBrowse)};
    ImportHook m_box{"user32.dll", kBoxName, reinterpret_cast<const void*>(&RecordBox)};
};
} // namespace

TEST_F(DemoCommands, OpenAndSaveAskForAnyFilesAndReportEachPath)
{
    struct Case
    {
        const char* label;
        int button;
        std::vector<std::string> files;
        // Typed once the dialog is in the folder; each file is reported, in this order.
        std::string typed;
        bool open;
        DWORD flags;
        const char* caption;
    } cases[] = {
        // OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT, and OFN_EXPLORER.
        {"Open, two files at once",
         1000,
         {"b.txt", "a.txt"},
         "\"b.txt\" \"a.txt\"",
         true,
         0x00080206u,
         "GetNextPathName"},
        // OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, and OFN_EXPLORER; the
        // replace prompt is answered yes.
        {"Save As, an existing file",
         1001,
         {"existing.txt"},
         "existing.txt",
         false,
         0x00081802u,
         "GetPathName"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Forget();
        TempFolder folder("pp_demo_file", c.files);
        Run({Click(c.button), TypeAndAccept(folder.Path()), TypeAndAccept(c.typed),
             AnswerBoxesThenClose(c.files.size())});
        ASSERT_EQ(g_fileDialogs.size(), 1u);
        const FileDialogCall& call = g_fileDialogs[0];
        EXPECT_EQ(call.open, c.open);
        EXPECT_EQ(call.owner, g_hDemo);
        EXPECT_EQ(call.flags, c.flags) << std::hex << call.flags;
        EXPECT_EQ(call.filter, kAllFiles);
        EXPECT_FALSE(call.defExt || call.initialDir || call.title);
        std::vector<std::string> paths;
        for (const std::string& file : c.files)
            paths.push_back(folder.PathOf(file));
        ExpectBoxes(c.caption, paths);
    }
}

#ifndef UNICODE
// "α.txt" beside "a.txt": the 8-bit form says the name cannot be shown, which of the files it
// is, and how it reads ("?.txt"), never "a.txt".
TEST_F(DemoCommands, OpenSaysANameOutsideTheCodePageCannotBeShown)
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "written for code page 1252, not " << GetACP();
    TempFolder folder("pp_demo_alpha", {"plain.txt", "a.txt", "α.txt"});
    Run({Click(1000), TypeAndAccept(folder.Path()),
         TypeAndAccept(ToWide(QuotedList({"plain.txt", "α.txt"}))), AnswerBoxesThenClose(2)});
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].caption, "GetNextPathName");
    EXPECT_STRCASEEQ(g_boxes[0].text.c_str(), folder.PathOf("plain.txt").c_str());
    EXPECT_EQ(g_boxes[1].caption, "IsPathUnrepresentable");
    EXPECT_EQ(g_boxes[1].text,
              "The chosen name has letters this program cannot show in its character set. It is "
              "the 2nd of 2 chosen files. As far as the character set shows it, the path "
              "reads:\n\n" +
                  folder.PathOf("?.txt"));
}
#endif

TEST_F(DemoCommands, BrowseStartsOnDriveCWithItsTitleAndReportsTheFolder)
{
    Run({Click(1004),
         []
         {
             // The browser may be up before its tree has a selection, so OK is held back until a
             // folder is selected.
             HWND browser = FindFolderBrowser();
             if (browser == nullptr || SelectedFolderText(browser).empty())
                 return false;
             PostCommand(browser, IDOK);
             return true;
         },
         AnswerBoxesThenClose(1)});
    ASSERT_EQ(g_browses.size(), 1u);
    const BrowseCall& call = g_browses[0];
    EXPECT_EQ(call.owner, g_hDemo);
    EXPECT_FALSE(call.root);
    EXPECT_EQ(call.title, "Please select a destination folder");
    EXPECT_EQ(call.initialFolder, "c:\\");
    // BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE.
    EXPECT_EQ(call.flags, 0x49u) << std::hex << call.flags;
    ExpectBoxes("GetSelectedFolder", {"C:\\"});
}
