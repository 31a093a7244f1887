#pragma once

#include <windows.h>

class CWinApp;
class CWnd;

// The application object, or nullptr in a program without one (tests).
CWinApp* AfxGetApp();
// The application's main window, or nullptr.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// The module resources are loaded from: the program's own unless changed.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The application's name: its constructor's argument, else the string resource
// AFX_IDS_APP_TITLE, else the program file's name without extension.
LPCTSTR AfxGetAppName();

// A message box owned by the application's active window. With no icon in
// nType, an OK or OK-Cancel box gets the exclamation icon, a Yes-No box the
// question icon.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = -1);

// Called inside a catch block at a boundary the system's frames must not be
// unwound through: reports the exception in flight in a message box.
void AfxReportCurrentException() noexcept;

// One turn of a message loop: msg goes to its window unless preTranslate(msg)
// consumed it. An exception from preTranslate is reported and the message dropped.
template <class PreTranslate> void AfxPumpMessage(MSG& msg, PreTranslate preTranslate)
{
    try
    {
        if (preTranslate(msg))
            return;
    }
    catch (...)
    {
        AfxReportCurrentException();
        return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
}

// The lead-byte test of the active code page, as the pure text rules take it.
bool AfxIsLeadByte(unsigned char c);
