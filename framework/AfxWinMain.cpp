#include <pathpicker/framework/AfxWin.h>
#include <pathpicker/framework/CWinApp.h>

#include <tchar.h>

int WINAPI _tWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    try
    {
        // When InitInstance returns false the message loop is skipped and ExitInstance alone
        // supplies the exit code.
        if (!pApp->InitInstance())
            return pApp->ExitInstance();
        return pApp->Run();
    }
    catch (...)
    {
        AfxReportCurrentException();
        try
        {
            return pApp->ExitInstance();
        }
        catch (...)
        {
            AfxReportCurrentException();
            return -1;
        }
    }
}
