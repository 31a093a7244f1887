#pragma once

#include <pathpicker/framework/CCmdTarget.h>
#include <pathpicker/framework/CString.h>

class CWnd;

// The application object. Exactly one exists, a global constructed before the
// entry point runs (AfxWinMain.cpp), which calls InitInstance.
class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // FALSE: no message loop; the program ends with ExitInstance's result.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop for an InitInstance that returned TRUE.
    virtual int Run();

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;

    // The default help command. The program ships no help file and the help
    // viewer of the old platforms is missing or broken on the current ones,
    // so it does nothing.
    afx_msg void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
};
