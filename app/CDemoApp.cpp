#include "app/CDemoApp.h"

#include "app/CDemoDlg.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CDemoApp::CDemoApp() : CWinApp(nullptr) {}

CDemoApp theApp;

BOOL CDemoApp::InitInstance()
{
    CDemoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // No message loop of our own: the program ends with the dialog.
    return FALSE;
}
