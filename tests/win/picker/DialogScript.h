#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace picker_test
{
// A step acts on whatever dialog is up and returns true once it is done; until then it is
// tried again at the next tick.
using Step = std::function<bool()>;

// Runs steps from a thread timer, which fires inside the modal loops of the system dialogs
// that the test thread is waiting in. When the steps are not done in time, every dialog of the
// thread is cancelled so that the modal call returns.
class DialogScript
{
public:
    explicit DialogScript(std::vector<Step> steps, DWORD timeoutMs = 20000);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    bool Finished() const { return m_next == m_steps.size(); }
    bool TimedOut() const { return m_bTimedOut; }
    std::size_t StepsDone() const { return m_next; }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    DWORD m_deadline;
    bool m_bTimedOut = false;
    bool m_bInTick = false;
    UINT_PTR m_nTimer;
};

// Visible, enabled dialog-class windows of this thread that match.
HWND FindThreadDialog(const std::function<bool(HWND)>& match);
HWND FindFileDialog();
HWND FindMessageBox();
HWND FindFolderBrowser();
// Every visible dialog-class window of this thread: what a finished test must leave none of.
std::vector<HWND> VisibleThreadDialogs();

std::string WindowText(HWND hwnd);
HWND FindDescendant(HWND parent, const char* className);
bool HasDescendantWithText(HWND parent, const std::string& text);

// The file name box of an Open or Save As dialog.
std::string FileNameText(HWND fileDialog);
void SetFileNameText(HWND fileDialog, const std::string& text);
void PostCommand(HWND dialog, int id);

// The text of the folder browser's selected tree item, empty when none is.
std::string SelectedFolderText(HWND browser);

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
} // namespace picker_test
