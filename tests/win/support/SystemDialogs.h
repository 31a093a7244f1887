#pragma once

#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/TestText.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace pp::test
{
// The system dialogs of this thread, found by what they hold rather than by caption (a
// Japanese locale translates captions).
HWND FindFileDialog();
HWND FindMessageBox();
// A message box of any process: a dialog with the static 0xFFFF for its text.
bool IsMessageBox(HWND dialog);
HWND FindFolderBrowser();
// A folder browser of any thread of this process, for one run on a thread of its own.
HWND FindProcessFolderBrowser();
// An Open or Save As dialog, or a folder browser, of any process.
bool IsFileDialog(HWND dialog);
bool IsFolderBrowser(HWND dialog);

// The file name box of an Open or Save As dialog.
std::string FileNameText(HWND fileDialog);
void SetFileNameText(HWND fileDialog, const std::string& text);
void SetFileNameText(HWND fileDialog, const std::wstring& text);

// Steps for the Open or Save As dialog: the name box filled and accepted, or the dialog
// cancelled. The owner is read while the dialog is up: once it is gone there is none to read.
Step TypeAndAccept(const std::string& text, HWND* seenOwner = nullptr);
// Typed with the wide calls, for names the 8-bit code page may not hold.
Step TypeAndAccept(const std::wstring& text, HWND* seenOwner = nullptr);
Step CancelFileDialog(HWND* seenOwner = nullptr);

// Another process's Open or Save As dialog: its name box given UTF-8 text through the wide
// message, and then OK. Sent, not posted, so that each returns once the dialog has acted (moved
// to a folder typed, say); a dialog that hangs is given up after the time.
void SendFileName(HWND fileDialog, const std::string& utf8);
void SendFileNameAndAccept(HWND fileDialog, const std::string& utf8, DWORD timeoutMs = 10000);

// The system icon a message box shows on the screen nearest to ("information", "warning",
// "error", "question"), or "none". The box must be visible and on top.
std::string ShownBoxIcon(HWND box);

// The text of the folder browser's selected tree item, empty when none is.
std::string SelectedFolderText(HWND browser);
// Expands the item and selects its child with this text (compared without case); false while
// it has none.
bool SelectChildWithText(HWND tree, HTREEITEM parent, const std::string& text);
// A step for this thread's folder browser: the folder (a UTF-8 path) chosen, then OK, with
// `beforeOk` run just before. Wine's browser rebuilds its tree, losing the selection, after the
// shell reports new folders, and cuts a path past MAX_PATH: the folder is chosen in its parent,
// as a user would. `find` gives the browser to act on.
Step ChooseFolderAndAccept(const std::string& target, std::function<void()> beforeOk = nullptr,
                           HWND (*find)() = FindFolderBrowser);

// A folder under the temporary directory with empty files and empty folders in it, removed
// with them. Names are UTF-8 and made through the wide calls, so they may hold any letter;
// paths come as UTF-8 (for plain names, what the 8-bit calls take as it is) and wide.
class TempFolder
{
public:
    TempFolder(const std::string& name, const std::vector<std::string>& files,
               const std::vector<std::string>& folders = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    const std::wstring& WidePath() const { return m_widePath; }
    std::string PathOf(const std::string& name) const { return m_path + "\\" + name; }
    std::wstring WidePathOf(const std::string& name) const;

private:
    std::string m_path;
    std::wstring m_widePath;
    std::vector<std::wstring> m_files;
    std::vector<std::wstring> m_folders;
};

// Names as the Open dialog's file name box takes a list: each in double quotes.
std::string QuotedList(const std::vector<std::string>& names);

// Every path of a picker's walk, from its start position until the position is null.
template <class Picker> std::vector<std::string> WalkAll(const Picker& picker)
{
    std::vector<std::string> paths;
    auto pos = picker.GetStartPosition();
    while (pos != nullptr && paths.size() < 5000)
        paths.push_back(FromText(picker.GetNextPathName(pos)));
    return paths;
}
} // namespace pp::test
