#pragma once

#include <pathpicker/framework/Afx.h>

#include <functional>
#include <string>
#include <vector>

class CConsumerDlg;

// Drives the dialog as a person would, from a thread timer that also fires inside the modal
// loops of the system dialogs: it clicks the shaded button and answers the Open item dialog with
// two files, picks a folder in the folder browser, clicks the link with a URL scheme of its
// own registered to this program, and checks that the demo program's version resource
// carries the package's version. Construct it before DoModal; Finish writes the report.
class CSelfCheck
{
public:
    CSelfCheck(CConsumerDlg& dlg, std::string reportPath, std::string demoExe);
    ~CSelfCheck();
    CSelfCheck(const CSelfCheck&) = delete;
    CSelfCheck& operator=(const CSelfCheck&) = delete;

    // Writes the report; true when every step was done and every check passed.
    bool Finish();

    // Where /record writes, beside the program.
    static std::string RecordLogPath();
    // Text of the classes' character form in UTF-8, and back: the check speaks UTF-8.
    static std::string Utf8(LPCTSTR text);
    static CString FromUtf8(const std::string& text);

private:
    struct Step
    {
        std::string name;
        std::function<bool()> run;
    };

    HWND Own() const;
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();
    void Expect(bool ok, const std::string& what);
    void AddClick(const std::string& name, std::function<HWND()> target);
    void AddResultsCheck(const std::string& what, HWND (*systemDialog)(HWND),
                         std::vector<std::string> expected);
    void CheckDemoVersion();

    CConsumerDlg& m_dlg;
    std::string m_reportPath;
    std::string m_demoExe;
    std::string m_folder;
    std::string m_windowsDir;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    DWORD m_deadline;
    UINT_PTR m_timer = 0;
    bool m_bTimedOut = false;
    bool m_bFailed = false;
    std::string m_report;
};
