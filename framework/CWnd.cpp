#include "framework/CWnd.h"

#include "framework/AfxTempMap.h"
#include "framework/AfxWin.h"
#include "framework/CDC.h"
#include "framework/CDataExchange.h"
#include "framework/CFont.h"
#include "framework/CWinApp.h"
#include "framework/DialogPlacement.h"
#include "framework/GeometryConvert.h"

#include <unordered_map>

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

CTempMap<CWnd, HWND>& TempWndMap()
{
    static CTempMap<CWnd, HWND> map([](CWnd& w) { w.m_hWnd = nullptr; });
    return map;
}

int g_nMsgDepth = 0;
MSG g_currentMsg{};
CWnd* g_pWndInit = nullptr;
HHOOK g_hCbtHook = nullptr;
int g_nHookUsers = 0;

WNDPROC CurrentWndProc(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
}

LRESULT FailedMessageResult(HWND hWnd, UINT message)
{
    switch (message)
    {
    case WM_NCCREATE:
        return FALSE;
    case WM_CREATE:
        return -1;
    case WM_PAINT:
        // Otherwise the failed paint is asked for again at once, for ever.
        ::ValidateRect(hWnd, nullptr);
        return 0;
    default:
        return 0;
    }
}

// The system may create an input-method window of its own before the one
// being waited for.
bool IsImeWindow(HWND hWnd)
{
    char szClass[8] = {};
    return ::GetClassNameA(hWnd, szClass, sizeof(szClass)) > 0 && ::lstrcmpiA(szClass, "IME") == 0;
}

LRESULT CallOrphanProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& procs = OrphanProcs();
    const auto it = procs.find(hWnd);
    if (it == procs.end())
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    const WNDPROC proc = it->second;
    if (message == WM_NCDESTROY)
        procs.erase(it);
    return ::CallWindowProcA(proc, hWnd, message, wParam, lParam);
}

bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}
} // namespace

int AfxGetMessageDepth()
{
    return g_nMsgDepth;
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

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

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
    return TempWndMap().Get(hWnd,
                            [](HWND h)
                            {
                                auto p = std::make_unique<CWnd>();
                                p->m_hWnd = h;
                                return p;
                            });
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
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
    // A window left subclassed by an object since detached: its class's own
    // procedure is the one to call.
    if (old == &CWnd::AfxWndProc)
        old = reinterpret_cast<WNDPROC>(::GetClassLongPtrA(hWnd, GCLP_WNDPROC));
    m_pfnSuper = old;
}

void CWnd::HookWindowCreate(CWnd* pWnd)
{
    if (g_nHookUsers++ == 0)
        g_hCbtHook = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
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
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    HookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                                  nHeight, hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    UnhookWindowCreate();
    if (hWnd == nullptr)
        return FALSE;
    if (m_hWnd == nullptr)
        AttachAndSubclass(hWnd);
    return m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // A child's menu argument is its control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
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
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else if (bWindowLives)
            OrphanProcs()[m_hWnd] = m_pfnSuper;
    }
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::PostNcDestroy() {}

void CWnd::OnNcDestroyed()
{
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
    DetachProc(false);
    PostNcDestroy();
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return CallOrphanProc(hWnd, message, wParam, lParam);

    const MSG saved = g_currentMsg;
    g_currentMsg = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
    ++g_nMsgDepth;
    LRESULT lResult = 0;
    // The system's frames below cannot be unwound through.
    try
    {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    }
    catch (...)
    {
        AfxReportCurrentException();
        lResult = FailedMessageResult(hWnd, message);
    }
    if (message == WM_NCDESTROY && FromHandlePermanent(hWnd) == pWnd)
    {
        try
        {
            pWnd->OnNcDestroyed();
        }
        catch (...)
        {
            AfxReportCurrentException();
        }
    }
    --g_nMsgDepth;
    g_currentMsg = saved;
    if (g_nMsgDepth == 0)
        CTempMapBase::ClearAll(false);
    return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    return DefWindowProc(g_currentMsg.message, g_currentMsg.wParam, g_currentMsg.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }

    UINT lookup = message;
    if (IsCtlColor(message))
        lookup = WM_CTLCOLOR;
    else if (message >= WM_REFLECT_BASE && IsCtlColor(message - WM_REFLECT_BASE))
        lookup = WM_REFLECT_BASE + WM_CTLCOLOR;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, 0, 0);
    if (entry == nullptr)
        return FALSE;
    if (!DispatchMsgEntry(*entry, message, wParam, lParam, &lResult))
        return FALSE;
    *pResult = lResult;
    return TRUE;
}

BOOL CWnd::DispatchMsgEntry(const AFX_MSGMAP_ENTRY& entry, UINT message, WPARAM wParam,
                            LPARAM lParam, LRESULT* pResult)
{
    // Each case casts back to the exact type its entry macro cast from.
    const AFX_PMSG pfn = entry.pfn;
    auto as = [&pfn](auto type) { return AfxMsgFnAs<decltype(type)>(pfn); };
    LRESULT& r = *pResult;
    r = 0;
    switch (entry.nSig)
    {
    case AfxSig_cmd_v:
    case AfxSig_cmd_b:
        return DispatchCmdEntry(entry);
    case AfxSig_v_v:
        (this->*as(static_cast<void (CWnd::*)()>(nullptr)))();
        return TRUE;
    case AfxSig_v_u_p:
        (this->*as(static_cast<void (CWnd::*)(UINT, CPoint)>(nullptr)))(static_cast<UINT>(wParam),
                                                                        CPoint(lParam));
        return TRUE;
    case AfxSig_v_up:
        (this->*as(static_cast<void (CWnd::*)(UINT_PTR)>(nullptr)))(static_cast<UINT_PTR>(wParam));
        return TRUE;
    case AfxSig_v_u:
        (this->*as(static_cast<void (CWnd::*)(UINT)>(nullptr)))(static_cast<UINT>(wParam));
        return TRUE;
    case AfxSig_b_W_u_u:
        r = (this->*as(static_cast<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(nullptr)))(
            FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case AfxSig_b_D:
        r = (this->*as(static_cast<BOOL (CWnd::*)(CDC*)>(nullptr)))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case AfxSig_h_D_W_u:
        r = reinterpret_cast<LRESULT>(
            (this->*as(static_cast<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(nullptr)))(
                CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX));
        return TRUE;
    case AfxSig_h_D_u:
    {
        // Reflected: a null brush leaves the message to the parent.
        HBRUSH hBrush = (this->*as(static_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(nullptr)))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
            message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX);
        r = reinterpret_cast<LRESULT>(hBrush);
        return hBrush != nullptr;
    }
    case AfxSig_l_w_l:
        r = (this->*as(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(nullptr)))(wParam, lParam);
        return TRUE;
    case AfxSig_v_W:
        // WM_CAPTURECHANGED names the new capture window in lParam; focus
        // messages name the other window in wParam.
        (this->*as(static_cast<void (CWnd::*)(CWnd*)>(nullptr)))(
            FromHandle(reinterpret_cast<HWND>(message == WM_CAPTURECHANGED ? lParam : wParam)));
        return TRUE;
    case AfxSig_v_u_W_b:
        (this->*as(static_cast<void (CWnd::*)(UINT, CWnd*, BOOL)>(nullptr)))(
            LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) != 0);
        return TRUE;
    case AfxSig_v_b:
        (this->*as(static_cast<void (CWnd::*)(BOOL)>(nullptr)))(static_cast<BOOL>(wParam));
        return TRUE;
    case AfxSig_v_u_l:
        (this->*as(static_cast<void (CWnd::*)(UINT, LPARAM)>(nullptr)))(static_cast<UINT>(wParam),
                                                                        lParam);
        return TRUE;
    case AfxSig_hc_v:
        r = reinterpret_cast<LRESULT>((this->*as(static_cast<HCURSOR (CWnd::*)()>(nullptr)))());
        return TRUE;
    case AfxSig_v_i_dis:
        (this->*as(static_cast<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(nullptr)))(
            static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        r = TRUE;
        return TRUE;
    case AfxSig_i_cs:
        r = (this->*as(static_cast<int (CWnd::*)(LPCREATESTRUCT)>(nullptr)))(
            reinterpret_cast<LPCREATESTRUCT>(lParam));
        return TRUE;
    case AfxSig_v_u_i_i:
        (this->*as(static_cast<void (CWnd::*)(UINT, int, int)>(nullptr)))(
            static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),
            static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case AfxSig_v_b_u:
        (this->*as(static_cast<void (CWnd::*)(BOOL, UINT)>(nullptr)))(static_cast<BOOL>(wParam),
                                                                      static_cast<UINT>(lParam));
        return TRUE;
    case AfxSig_v_u_u_u:
        (this->*as(static_cast<void (CWnd::*)(UINT, UINT, UINT)>(nullptr)))(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case AfxSig_u_v:
        r = (this->*as(static_cast<UINT (CWnd::*)()>(nullptr)))();
        return TRUE;
    case AfxSig_v_W_p:
        (this->*as(static_cast<void (CWnd::*)(CWnd*, CPoint)>(nullptr)))(
            FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
        return TRUE;
    case AfxSig_end:
        break;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    // A control's notification goes to the control first.
    if (hWndCtrl != nullptr)
    {
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        if (pChild != nullptr && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (pNMHDR == nullptr)
        return FALSE;
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    return pChild != nullptr && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        const AFX_MSGMAP_ENTRY* entry =
            FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        if (entry == nullptr || !DispatchCmdEntry(*entry))
            return FALSE;
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return FALSE;
    if (!OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &lResult))
        return FALSE;
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (pChild == nullptr)
        return FALSE;
    const MSG msg = g_currentMsg;
    return pChild->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(
        ::SetParent(m_hWnd, pWndNewParent != nullptr ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    m_hWndOwner = pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

BOOL CWnd::IsWindow() const
{
    return ::IsWindow(m_hWnd);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLen = ::GetWindowTextLengthA(m_hWnd);
    // The length may overestimate (multibyte conversions); the copy tells the truth.
    const int nCopied = ::GetWindowTextA(m_hWnd, rString.GetBuffer(nLen), nLen + 1);
    rString.ReleaseBuffer(nCopied);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthA(m_hWnd);
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextA(m_hWnd, lpszString);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo != nullptr ? pwndTo->m_hWnd : nullptr,
                      reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x,
                          y, cx, cy, nFlags);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

CWnd* CWnd::GetDesktopWindow()
{
    return FromHandle(::GetDesktopWindow());
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(),
                         nType);
}

namespace
{
RECT WorkAreaOf(HWND hWnd)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoA(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    return mi.rcWork;
}
} // namespace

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

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(
        ::GetNextDlgTabItem(m_hWnd, pWndCtl != nullptr ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr;
         hChild = ::GetNextWindow(hChild, GW_HWNDNEXT))
    {
        ::SendMessageA(hChild, message, wParam, lParam);
        if (bDeep && ::GetTopWindow(hChild) != nullptr)
            FromHandle(hChild)->SendMessageToDescendants(message, wParam, lParam, bDeep);
    }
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
    while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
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

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnSysColorChange()
{
    Default();
}

void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}

void CWnd::OnEnable(BOOL)
{
    Default();
}

void CWnd::OnCancelMode()
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

HCURSOR CWnd::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU &&
        ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
