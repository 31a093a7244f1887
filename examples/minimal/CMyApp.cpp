#include "CMyApp.h"

#include "CMyDlg.h"

CMyApp theApp; // the one application object; PathPicker::framework_main runs it

BOOL CMyApp::InitInstance()
{
    CMyDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE; // no message loop of our own: the program ends with the dialog
}
