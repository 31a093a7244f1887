#include <pathpicker/framework/CToolTipCtrl.h>

#include <vector>

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // The common control classes must be registered before CreateEx names the tooltip class.
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    return CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nullptr);
}

UINT CToolTipCtrl::ToolInfoSize()
{
    return TTTOOLINFO_V1_SIZE;
}

TTTOOLINFO CToolTipCtrl::MakeToolInfo(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFO ti{};
    ti.cbSize = ToolInfoSize();
    HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    if (nIDTool == 0)
    {
        // A tool that is a whole window is identified by its own handle in uId, with the parent in
        // hwnd to receive the notifications.
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    }
    else
    {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
    return ti;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TTTOOLINFO ti = MakeToolInfo(pWnd, nIDTool);
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    // The field is not const because TTM_GETTEXT writes through it; adding a tool only reads the
    // text.
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFO ti = MakeToolInfo(pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // TTM_GETTEXT takes no buffer size before version 6 and the control may
    // copy up to INFOTIPSIZE characters: the buffer holds that many and more.
    std::vector<TCHAR> buffer(INFOTIPSIZE + 1, '\0');
    TTTOOLINFO ti = MakeToolInfo(pWnd, nIDTool);
    ti.lpszText = buffer.data();
    ::SendMessage(m_hWnd, TTM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(&ti));
    // Guarantees a terminator for the assignment below, whatever the control wrote.
    buffer.back() = '\0';
    str = buffer.data();
}

// MakeToolInfo does not set TTF_SUBCLASS, so the control sees the mouse only through messages
// passed on here.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    ::SendMessage(m_hWnd, TTM_ACTIVATE, bActivate, 0);
}

// Returns the previous width. Setting one also lets a tip break into several lines.
int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth));
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
}
