#include <pathpicker/framework/CWnd.h>

#include <pathpicker/framework/AfxTempMap.h>

#include <vector>

namespace
{
int g_nMsgDepth = 0;
MSG g_currentMsg{};

// The result for a message whose handler threw. FALSE for WM_NCCREATE and -1 for WM_CREATE make
// the window's creation fail instead of leaving a half-built window.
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

bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}
} // namespace

int AfxGetMessageDepth()
{
    return g_nMsgDepth;
}

CWnd* AfxWndFromHandle(HWND hWnd)
{
    return CWnd::FromHandle(hWnd);
}

CDC* AfxDCFromHandle(HDC hDC)
{
    return CDC::FromHandle(hDC);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return CallOrphanProc(hWnd, message, wParam, lParam);

    // A handler may send further messages, which re-enter this procedure. Restoring the record
    // afterwards lets the outer handler still call Default for its own message.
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
    // Runs after WindowProc, so the handlers have already seen the message. The handle map is
    // asked again because a handler may have detached or deleted the object; pWnd is only compared
    // until the map confirms it.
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
    // Only the outermost message may clear the map, since handlers further up the stack can still
    // hold temporary pointers.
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
    // A replaced procedure has to go through CallWindowProc, because its value may be a special
    // handle and not a callable address.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Passes on the recorded message, so changes a handler makes to its own parameters have no
    // effect here.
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

    // The seven control colour messages share one map entry. WM_CTLCOLOREDIT (0x133), for
    // instance, is looked up as WM_CTLCOLOR (0x19), while the MSG given to InvokeEntry keeps
    // 0x133, so the kind of control is not lost.
    UINT lookup = message;
    if (IsCtlColor(message))
        lookup = WM_CTLCOLOR;
    else if (message >= WM_REFLECT_BASE && IsCtlColor(message - WM_REFLECT_BASE))
        lookup = WM_REFLECT_BASE + WM_CTLCOLOR;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, 0, 0);
    if (entry == nullptr)
        return FALSE;
    if (!InvokeEntry(*entry, MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}}, lResult))
        return FALSE;
    *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A wParam of 0x000103E9 gives ID 1001 and code 1. Menus and accelerators send a null lParam
    // and go straight to OnCmdMsg.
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
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        // The control's map is searched by notification code with ID 0, so a control's own entry
        // does not depend on its ID in the parent.
        const AFX_MSGMAP_ENTRY* entry =
            FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        if (entry == nullptr || !InvokeEntry(*entry, MSG{}, lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    // Not handled at this level; a control that wants its notifications overrides OnChildNotify.
    if (message == WM_NOTIFY)
        return FALSE;
    // The offset keeps a reflected message apart from the same message sent to the control as a
    // parent.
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
    // hWndStop gets its turn before the loop ends. GetParent returns the owner of a popup window,
    // so the walk can pass from a popup to its owner.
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

namespace
{
void SendToDescendants(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam, bool bDeep,
                       bool bOnlyPerm)
{
    // Listed first: a child may be made or destroyed by the message it gets.
    std::vector<HWND> children;
    for (HWND hChild = ::GetWindow(hWndParent, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    for (HWND hChild : children)
    {
        if (!::IsWindow(hChild))
            continue;
        if (!bOnlyPerm || CWnd::FromHandlePermanent(hChild) != nullptr)
            ::SendMessage(hChild, message, wParam, lParam);
        if (bDeep && ::IsWindow(hChild))
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}
} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) const
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep != FALSE, bOnlyPerm != FALSE);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // A handled reflection is final, even when the child returns a null brush.
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu item hwndItem holds a menu handle, not a window, so there is no child to ask.
    if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU &&
        ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}
