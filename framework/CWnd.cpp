#include <pathpicker/framework/CWnd.h>

#include <pathpicker/framework/AfxTempMap.h>
#include <pathpicker/framework/CDataExchange.h>
#include <pathpicker/framework/CWinApp.h>
#include <pathpicker/framework/DialogPlacement.h>
#include <pathpicker/framework/GeometryConvert.h>

#include <unordered_map>

using namespace pathpicker;

namespace
{
// One user-interface thread: the state below belongs to it.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// Windows whose object let go while another subclasser still chains to our
// procedure: the procedure each had before us, so their messages still arrive.
std::unordered_map<HWND, WNDPROC>& OrphanProcs()
{
    static std::unordered_map<HWND, WNDPROC> procs;
    return procs;
}

CWnd* g_pWndInit = nullptr;
HHOOK g_hCbtHook = nullptr;
int g_nHookUsers = 0;

WNDPROC CurrentWndProc(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWLP_WNDPROC));
}

// The system may create an input-method window of its own before the one
// being waited for.
bool IsImeWindow(HWND hWnd)
{
    TCHAR szClass[8] = {};
    return ::GetClassName(hWnd, szClass, ARRAYSIZE(szClass)) > 0 &&
           ::lstrcmpi(szClass, _T("IME")) == 0;
}

RECT WorkAreaOf(HWND hWnd)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    return mi.rcWork;
}
} // namespace

LRESULT CWnd::CallOrphanProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& procs = OrphanProcs();
    const auto it = procs.find(hWnd);
    if (it == procs.end())
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    const WNDPROC proc = it->second;
    if (message == WM_NCDESTROY)
        procs.erase(it);
    return ::CallWindowProc(proc, hWnd, message, wParam, lParam);
}

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_pWndInit != nullptr &&
        !IsImeWindow(reinterpret_cast<HWND>(wParam)))
    {
        CWnd* pWnd = g_pWndInit;
        g_pWndInit = nullptr;
        try
        {
            pWnd->AttachAndSubclass(reinterpret_cast<HWND>(wParam));
        }
        catch (...)
        {
            AfxReportCurrentException();
        }
    }
    return ::CallNextHookEx(g_hCbtHook, code, wParam, lParam);
}

CWnd::~CWnd()
{
    // A main window that never got its window (a failed DoModal) must not
    // stay behind as a dangling pointer.
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    {
        // The derived parts are gone: no message may reach this object again.
        HWND hWnd = UnsubclassWindow();
        ::DestroyWindow(hWnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto& map = PermanentMap();
    auto it = map.find(hWnd);
    return it != map.end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    return AfxTempWrapper<CWnd, &CWnd::m_hWnd, AfxTempLifetime::UntilIdle>(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    PermanentMap().emplace(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
    {
        auto& map = PermanentMap();
        auto it = map.find(hWnd);
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

void CWnd::AttachAndSubclass(HWND hWnd)
{
    if (!Attach(hWnd))
        return;
    try
    {
        PreSubclassWindow();
    }
    catch (...)
    {
        // Left attached, the object would outlive its window in the handle map.
        Detach();
        throw;
    }
    // A window whose chain still ends in our procedure needs no new link.
    auto& orphans = OrphanProcs();
    if (const auto it = orphans.find(hWnd); it != orphans.end())
    {
        m_pfnSuper = it->second;
        orphans.erase(it);
        return;
    }
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
    // A window left subclassed by an object since detached: its class's own
    // procedure is the one to call.
    if (old == &CWnd::AfxWndProc)
        old = reinterpret_cast<WNDPROC>(::GetClassLongPtr(hWnd, GCLP_WNDPROC));
    m_pfnSuper = old;
}

void CWnd::HookWindowCreate(CWnd* pWnd)
{
    if (g_nHookUsers++ == 0)
        g_hCbtHook = ::SetWindowsHookEx(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    g_pWndInit = pWnd;
}

BOOL CWnd::UnhookWindowCreate()
{
    const BOOL bAttached = g_pWndInit == nullptr;
    g_pWndInit = nullptr;
    if (--g_nHookUsers == 0 && g_hCbtHook != nullptr)
    {
        ::UnhookWindowsHookEx(g_hCbtHook);
        g_hCbtHook = nullptr;
    }
    return bAttached;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    // A child's menu argument is its control id.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    HookWindowCreate(this);
    HWND hWnd = ::CreateWindowEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                                 nHeight, hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    UnhookWindowCreate();
    if (hWnd == nullptr)
        return FALSE;
    if (m_hWnd == nullptr)
        AttachAndSubclass(hWnd);
    return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    AttachAndSubclass(hWnd);
    return m_hWnd == hWnd;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    return DetachProc(true);
}

HWND CWnd::DetachProc(bool bWindowLives)
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Only a procedure still ours can be put back without breaking a later
    // subclasser's chain; otherwise that chain keeps reaching the old one.
    if (m_pfnSuper != nullptr)
    {
        if (CurrentWndProc(m_hWnd) == &CWnd::AfxWndProc)
            ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else if (bWindowLives)
            OrphanProcs()[m_hWnd] = m_pfnSuper;
    }
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::OnNcDestroyed()
{
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
    DetachProc(false);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLen = ::GetWindowTextLength(m_hWnd);
    // The length may overestimate (multibyte conversions); the copy tells the truth.
    const int nCopied = ::GetWindowText(m_hWnd, rString.GetBuffer(nLen), nLen + 1);
    rString.ReleaseBuffer(nCopied);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD dwStyle = GetStyle();
    const bool bChild = (dwStyle & WS_CHILD) != 0;
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd
                      : bChild                   ? ::GetParent(m_hWnd)
                                                 : ::GetWindow(m_hWnd, GW_OWNER);
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    RECT rcCenter{};
    RECT rcArea{};
    if (bChild)
    {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }
    else
    {
        // A hidden or minimised owner is no reference: centre on the work area.
        if (hWndCenter != nullptr && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = nullptr;
        if (hWndCenter != nullptr)
            ::GetWindowRect(hWndCenter, &rcCenter);
        rcArea = WorkAreaOf(hWndCenter != nullptr ? hWndCenter : m_hWnd);
        if (hWndCenter == nullptr)
            rcCenter = rcArea;
    }
    const Point pt = CentredTopLeft(ToSize(rcWnd.Size()), ToRect(rcCenter), ToRect(rcArea));
    // A child's position is in its parent's client coordinates, as rcArea is.
    ::SetWindowPos(m_hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop)
{
    HWND hWnd = hParent;
    if (hWnd == nullptr)
    {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain != nullptr ? pMain->m_hWnd : nullptr;
    }
    // A popup cannot be owned by a child window.
    while (hWnd != nullptr && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    for (HWND hNext = hWnd; hNext != nullptr; hNext = ::GetParent(hNext))
        hWndTop = hNext;
    if (hParent == nullptr && hWnd != nullptr)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop != nullptr)
        *pWndTop = hWndTop;
    return hWnd;
}
