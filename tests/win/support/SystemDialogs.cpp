/*
 * Finds the system's file dialogs, message boxes and folder browsers while a test has them open,
 * and reads or answers them. Each is told apart by a control it holds. The step makers return
 * closures that give false while their dialog is not up, and true once they have posted a button
 * to it. SendFileName and SendFileNameAndAccept use sent messages with time limits, for a dialog
 * in another process. TempFolder puts files and folders on disk for the dialogs to show.
 */
#include "tests/win/support/SystemDialogs.h"

#include "tests/win/support/Canvas.h"
#include "tests/win/support/RemoteTree.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdlib>

namespace pp::test
{
namespace
{
constexpr int kFileNameCombo = 0x47C;
constexpr int kMessageBoxText = 0xFFFF;

// The id names the outer combo control, while the typed text lives in an Edit inside it; a control
// without such a child is used itself. The dialog must hold that id, which IsFileDialog tests.
HWND FileNameEdit(HWND fileDialog)
{
    HWND combo = GetDlgItem(fileDialog, kFileNameCombo);
    HWND edit = ChildOfClass(combo, "Edit");
    return edit != nullptr ? edit : combo;
}
} // namespace

HWND FindFileDialog()
{
    return FindThreadDialog(IsFileDialog);
}

HWND FindMessageBox()
{
    return FindThreadDialog(IsMessageBox);
}

bool IsMessageBox(HWND dialog)
{
    return GetDlgItem(dialog, kMessageBoxText) != nullptr;
}

HWND FindFolderBrowser()
{
    return FindThreadDialog(IsFolderBrowser);
}

HWND FindProcessFolderBrowser()
{
    for (HWND dialog : TopLevelWindowsOf(GetCurrentProcessId()))
    {
        if (IsWindowEnabled(dialog) && IsFolderBrowser(dialog))
            return dialog;
    }
    return nullptr;
}

bool IsFileDialog(HWND dialog)
{
    return GetDlgItem(dialog, kFileNameCombo) != nullptr;
}

bool IsFolderBrowser(HWND dialog)
{
    return ChildOfClass(dialog, WC_TREEVIEWA) != nullptr;
}

std::string FileNameText(HWND fileDialog)
{
    HWND edit = FileNameEdit(fileDialog);
    const int length = GetWindowTextLengthA(edit);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void SetFileNameText(HWND fileDialog, const std::string& text)
{
    SetWindowTextA(FileNameEdit(fileDialog), text.c_str());
}

void SetFileNameText(HWND fileDialog, const std::wstring& text)
{
    SetWindowTextW(FileNameEdit(fileDialog), text.c_str());
}

namespace
{
template <class Text> Step AnswerFileDialog(int id, const Text& text, HWND* seenOwner)
{
    // The step runs after this function has returned, so id and text are copied into it. The owner
    // is written through the caller's pointer, which must still be valid then.
    return [id, text, seenOwner]
    {
        HWND dialog = FindFileDialog();
        if (dialog == nullptr)
            return false;
        if (seenOwner != nullptr)
            *seenOwner = GetWindow(dialog, GW_OWNER);
        if (id == IDOK)
            SetFileNameText(dialog, text);
        // Posted rather than sent, so the step returns before the dialog acts on the button and
        // closes.
        PostCommand(dialog, id);
        return true;
    };
}
} // namespace

Step TypeAndAccept(const std::string& text, HWND* seenOwner)
{
    return AnswerFileDialog(IDOK, text, seenOwner);
}

Step TypeAndAccept(const std::wstring& text, HWND* seenOwner)
{
    return AnswerFileDialog(IDOK, text, seenOwner);
}

Step CancelFileDialog(HWND* seenOwner)
{
    return AnswerFileDialog(IDCANCEL, std::string(), seenOwner);
}

void SendFileName(HWND fileDialog, const std::string& utf8)
{
    // Under Wine one WM_SETTEXT of a million characters leaves another process's box empty,
    // where pieces of this size arrive. The box takes no more than 30,000 from EM_REPLACESEL
    // until its limit is lifted; the dialog fills it without one from its own view's choice.
    constexpr std::size_t kPiece = 150000;
    // Pieces are counted in UTF-16 units, not UTF-8 bytes. A text of 400,000 units goes as 150,000
    // by WM_SETTEXT, then 150,000 at position 150,000 and 100,000 at position 300,000.
    const std::wstring text = ToWide(utf8);
    HWND edit = FileNameEdit(fileDialog);
    const auto send = [edit](UINT msg, WPARAM wParam, const void* lParam)
    {
        SendMessageTimeoutW(edit, msg, wParam, reinterpret_cast<LPARAM>(lParam), SMTO_ABORTIFHUNG,
                            5000, nullptr);
    };
    send(WM_SETTEXT, 0, text.substr(0, kPiece).c_str());
    if (text.size() > kPiece)
        send(EM_LIMITTEXT, 0, nullptr);
    for (std::size_t at = kPiece; at < text.size(); at += kPiece)
    {
        // An empty selection at the end of what has arrived makes the next EM_REPLACESEL append.
        // The position is a number, so it does not go through send, which takes a pointer.
        SendMessageTimeoutW(edit, EM_SETSEL, at, static_cast<LPARAM>(at), SMTO_ABORTIFHUNG, 5000,
                            nullptr);
        send(EM_REPLACESEL, FALSE, text.substr(at, kPiece).c_str());
    }
}

void SendFileNameAndAccept(HWND fileDialog, const std::string& utf8, DWORD timeoutMs)
{
    SendFileName(fileDialog, utf8);
    // The timeoutMs given bounds this message alone; those of SendFileName have five seconds each,
    // so the whole call can take longer.
    SendMessageTimeoutW(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, IDOK)), SMTO_ABORTIFHUNG,
                        timeoutMs, nullptr);
}

namespace
{
HWND VisibleIconStatic(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
    {
        // The static's type is a number in the low style bits, so the other bits are masked off
        // before comparing.
        if (ClassName(child) == "Static" && IsWindowVisible(child) &&
            (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return child;
    }
    return nullptr;
}

// How far what the screen shows is from a system icon drawn on the shown background (taken
// from its corner): the sum of the channel differences.
long DistanceFromSystemIcon(const ScreenCapture& shown, LPCTSTR iconId)
{
    const Canvas drawn(shown.Width(), shown.Height(), shown.At(0, 0));
    // Zero sizes without DI_DEFAULTSIZE draw the icon at its own size, unscaled. An icon from
    // LoadIcon is shared and must not be destroyed.
    DrawIconEx(drawn.Dc(), 0, 0, LoadIcon(nullptr, iconId), 0, 0, 0, nullptr, DI_NORMAL);
    long distance = 0;
    for (int y = 0; y < shown.Height(); ++y)
    {
        for (int x = 0; x < shown.Width(); ++x)
        {
            const COLORREF want = drawn.At(x, y), got = shown.At(x, y);
            distance += std::abs(GetRValue(want) - GetRValue(got)) +
                        std::abs(GetGValue(want) - GetGValue(got)) +
                        std::abs(GetBValue(want) - GetBValue(got));
        }
    }
    return distance;
}
} // namespace

std::string ShownBoxIcon(HWND box)
{
    HWND icon = VisibleIconStatic(box);
    if (icon == nullptr)
        return "none";
    const ScreenCapture shown = ScreenCapture::OfWindow(icon);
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
        const long distance = DistanceFromSystemIcon(shown, candidate.id);
        // While nearest is "none" nothing has been compared yet, so the first candidate is taken
        // whatever its distance. After that a tie keeps the earlier one.
        if (nearest == "none" || distance < best)
        {
            nearest = candidate.name;
            best = distance;
        }
    }
    return nearest;
}

std::string SelectedFolderText(HWND browser)
{
    const RemoteTree tree(ChildOfClass(browser, WC_TREEVIEWA));
    return tree.Text(tree.Selected());
}

bool SelectChildWithText(HWND tree, HTREEITEM parent, const std::string& text)
{
    const RemoteTree remote(tree);
    remote.Expand(parent);
    for (HTREEITEM item : remote.Children(parent))
    {
        if (lstrcmpiW(ToWide(remote.Text(item)).c_str(), ToWide(text).c_str()) == 0)
        {
            remote.Select(item);
            return true;
        }
    }
    return false;
}

namespace
{
// Selects the item with this text among the children of the selected item or of its parent.
bool SelectChildOfSelectedOrItsParent(HWND browser, const std::string& text)
{
    HWND tree = ChildOfClass(browser, WC_TREEVIEWA);
    const RemoteTree remote(tree);
    const HTREEITEM selected = remote.Selected();
    if (selected == nullptr)
        return false;
    auto parent = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(selected)));
    // Children win over siblings: with "a" selected, the text "b" finds a folder b inside a before
    // one beside it.
    return SelectChildWithText(tree, selected, text) || SelectChildWithText(tree, parent, text);
}
} // namespace

Step ChooseFolderAndAccept(const std::string& target, std::function<void()> beforeOk,
                           HWND (*find)())
{
    // For C:\a\b the parent is C:\a and the leaf is b. The target must contain a backslash:
    // without one the parent is the whole text and the next substr throws std::out_of_range.
    const std::string parent = target.substr(0, target.find_last_of('\\'));
    const std::string leaf = target.substr(parent.size() + 1);
    return [parent, leaf, beforeOk, find]
    {
        HWND browser = find();
        if (browser == nullptr)
            return false;
        // One call either selects or accepts, never both. OK is posted when a call finds the
        // leaf's text already selected, so a selection lost between two calls is made again first.
        if (lstrcmpiW(ToWide(SelectedFolderText(browser)).c_str(), ToWide(leaf).c_str()) == 0)
        {
            if (beforeOk)
                beforeOk();
            PostCommand(browser, IDOK);
            return true;
        }
        // With the leaf in neither place the browser is sent to the parent folder, so that a later
        // call can find the leaf among its children. TRUE says that lParam is a path, not an item
        // id list.
        if (!SelectChildOfSelectedOrItsParent(browser, leaf))
            SendMessageW(browser, BFFM_SETSELECTIONW, TRUE,
                         reinterpret_cast<LPARAM>(ToWide(parent).c_str()));
        return false;
    };
}

TempFolder::TempFolder(const std::string& name, const std::vector<std::string>& files,
                       const std::vector<std::string>& folders)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    wchar_t longTemp[MAX_PATH] = {};
    GetLongPathNameW(temp, longTemp, MAX_PATH);
    // The temporary path ends in a backslash, so the name follows directly. The process id keeps
    // parallel runs apart: "pick" in process 1234 gives pick_1234.
    m_widePath = longTemp + ToWide(name) + L"_" + std::to_wstring(GetCurrentProcessId());
    m_path = FromWide(m_widePath);
    CreateDirectoryW(m_widePath.c_str(), nullptr);
    for (const std::string& file : files)
    {
        // Noted before it is made, so the destructor tries to delete it either way. Files are made
        // before the listed folders, so a file name cannot lie in one of those.
        m_files.push_back(WidePathOf(file));
        HANDLE h = CreateFileW(m_files.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    for (const std::string& folder : folders)
    {
        m_folders.push_back(WidePathOf(folder));
        CreateDirectoryW(m_folders.back().c_str(), nullptr);
    }
}

TempFolder::~TempFolder()
{
    // RemoveDirectoryW takes only an empty folder, so files go first, then the listed folders,
    // then the root. Anything else a test leaves inside keeps the folder on disk.
    for (const std::wstring& file : m_files)
        DeleteFileW(file.c_str());
    for (const std::wstring& folder : m_folders)
        RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(m_widePath.c_str());
}

std::wstring TempFolder::WidePathOf(const std::string& name) const
{
    return m_widePath + L"\\" + ToWide(name);
}

// The names a.txt and b c.txt become "a.txt" "b c.txt", and no names give an empty string. Nothing
// is escaped, as a Windows file name cannot hold a double quote.
std::string QuotedList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "\"" : " \"") + name + "\"";
    return list;
}
} // namespace pp::test
