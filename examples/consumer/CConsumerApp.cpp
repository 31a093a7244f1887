/*
 * Picks one of three runs from the command line: record a text, show the dialog under the
 * self-check, or just show it. The result travels in m_nExitCode from InitInstance to
 * ExitInstance.
 */
#include "CConsumerApp.h"

#include "CConsumerDlg.h"
#include "CSelfCheck.h"

#include <cstdio>
#include <cstdlib>
#include <tchar.h>

CConsumerApp::CConsumerApp() : CWinApp(_T("PathPicker consumer")) {}

CConsumerApp theApp;

BOOL CConsumerApp::InitInstance()
{
    // The arguments in the program's own form: a wide program's entry point fills only the
    // wide ones.
    if (__argc == 3 && _tcscmp(__targv[1], _T("/record")) == 0)
    {
        const std::string log = CSelfCheck::RecordLogPath();
        if (FILE* f = std::fopen(log.c_str(), "ab"))
        {
            std::fprintf(f, "%s\n", CSelfCheck::Utf8(__targv[2]).c_str());
            std::fclose(f);
        }
        return FALSE;
    }

    CConsumerDlg dlg;
    m_pMainWnd = &dlg;
    if (__argc == 4 && _tcscmp(__targv[1], _T("/check")) == 0)
    {
        // The check must exist before DoModal, because its constructor sets the link target and
        // starts the timer that works the dialog.
        CSelfCheck check(dlg, CSelfCheck::Utf8(__targv[2]), CSelfCheck::Utf8(__targv[3]));
        dlg.DoModal();
        m_nExitCode = check.Finish() ? 0 : 1;
    }
    else
    {
        dlg.DoModal();
    }
    return FALSE;
}

int CConsumerApp::ExitInstance()
{
    CWinApp::ExitInstance();
    return m_nExitCode;
}
