#include <pathpicker/framework/CWinApp.h>

#include <pathpicker/framework/AfxWin.h>
#include <pathpicker/framework/CWnd.h>

namespace
{
CWinApp* g_pApp = nullptr;
HINSTANCE g_hResource = nullptr;

CString ModuleBaseName(HINSTANCE hInstance)
{
    TCHAR szPath[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileName(hInstance, szPath, MAX_PATH);
    // A path that does not fit returns MAX_PATH itself, so the length is held to MAX_PATH - 1,
    // leaving out the terminator.
    CString path(szPath, static_cast<int>(n < MAX_PATH ? n : MAX_PATH - 1));
    // Without a backslash ReverseFind gives -1, and adding 1 keeps the whole path.
    // "C:\app\tool.exe" becomes "tool.exe", then "tool".
    CString name = path.Mid(path.ReverseFind('\\') + 1);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}
} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // This and m_hInstance must be set before LoadString below, which reaches the module through
    // AfxGetResourceHandle.
    g_pApp = this;
    m_hInstance = ::GetModuleHandle(nullptr);
    if (lpszAppName != nullptr)
        m_strAppName = lpszAppName;
    else if (!m_strAppName.LoadString(AFX_IDS_APP_TITLE))
        m_strAppName = ModuleBaseName(m_hInstance);
    // Points into m_strAppName's own storage, so changing that string later would invalidate it.
    m_pszAppName = m_strAppName;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    MSG msg{};
    for (;;)
    {
        const BOOL bGot = ::GetMessage(&msg, nullptr, 0, 0);
        // GetMessage returns 0 for WM_QUIT but -1 for an error, which a plain truth test would
        // take for a message.
        if (bGot == 0 || bGot == -1)
            break;
        AfxPumpMessage(msg,
                       [this](MSG& m)
                       {
                           // The main window may be missing or already destroyed while messages
                           // still arrive; the filter then claims nothing.
                           return m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr &&
                                  CWnd::WalkPreTranslateTree(m_pMainWnd->m_hWnd, &m);
                       });
    }
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxGetResourceHandle(), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_pApp != nullptr ? g_pApp->m_hInstance : ::GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return g_hResource != nullptr ? g_hResource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hResource = hInstResource;
}

LPCTSTR AfxGetAppName()
{
    if (g_pApp != nullptr)
        return g_pApp->m_pszAppName;
    // Static, so the returned pointer stays valid after the call.
    static const CString name = ModuleBaseName(nullptr);
    return name;
}
