#include "CConsumerApp.h"

#include "CConsumerDlg.h"
#include "CSelfCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CConsumerApp::CConsumerApp() : CWinApp("PathPicker consumer") {}

CConsumerApp theApp;

BOOL CConsumerApp::InitInstance()
{
    if (__argc == 3 && std::strcmp(__argv[1], "/record") == 0)
    {
        CString log = CSelfCheck::RecordLogPath();
        if (FILE* f = std::fopen(log, "ab"))
        {
            std::fprintf(f, "%s\n", __argv[2]);
            std::fclose(f);
        }
        return FALSE;
    }

    CConsumerDlg dlg;
    m_pMainWnd = &dlg;
    if (__argc == 4 && std::strcmp(__argv[1], "/check") == 0)
    {
        CSelfCheck check(dlg, __argv[2], __argv[3]);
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
