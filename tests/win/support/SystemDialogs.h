#pragma once

#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/TestText.h"

#include <windows.h>
#include <commctrl.h>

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

// The file name box of an Open or Save As dialog.
std::string FileNameText(HWND fileDialog);
void SetFileNameText(HWND fileDialog, const std::string& text);

// Steps for the Open or Save As dialog: the name box filled and accepted, or the dialog
// cancelled. The owner is read while the dialog is up: once it is gone there is none to read.
Step TypeAndAccept(const std::string& text, HWND* seenOwner = nullptr);
Step CancelFileDialog(HWND* seenOwner = nullptr);

// The text of the folder browser's selected tree item, empty when none is.
std::string SelectedFolderText(HWND browser);
// Expands the item and selects its child with this text (compared without case); false while
// it has none.
bool SelectChildWithText(HWND tree, HTREEITEM parent, const std::string& text);

// A folder under the temporary directory with empty files in it, removed with its files.
class TempFolder
{
public:
    TempFolder(const std::string& name, const std::vector<std::string>& files);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string PathOf(const std::string& file) const { return m_path + "\\" + file; }

private:
    std::string m_path;
    std::vector<std::string> m_files;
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
