#include <pathpicker/controls/link_label/CLinkLabelAccessible.h>

#include <pathpicker/controls/link_label/CLinkLabel.h>

CWndAccessible::Ptr CLinkLabelAccessible::Create(CLinkLabel* pLabel)
{
    return Ptr(std::make_unique<CLinkLabelAccessible>(pLabel).release());
}

CLinkLabelAccessible::CLinkLabelAccessible(CLinkLabel* pLabel)
    : CWndAccessible(pLabel->GetSafeHwnd()), m_pLabel(pLabel)
{
}

LONG CLinkLabelAccessible::Role()
{
    return ROLE_SYSTEM_LINK;
}

CString CLinkLabelAccessible::Name()
{
    // A static that shows ampersands as they are is read as it shows.
    if (::GetWindowLong(Window(), GWL_STYLE) & SS_NOPREFIX)
    {
        CString text;
        m_pLabel->GetWindowText(text);
        return text;
    }
    return CWndAccessible::Name();
}

CString CLinkLabelAccessible::Value()
{
    return m_pLabel->m_linkUrl;
}

LONG CLinkLabelAccessible::State(LONG standardState)
{
    LONG state = WindowState(standardState) | STATE_SYSTEM_LINKED;
    if (m_pLabel->m_bWasVisited)
        state |= STATE_SYSTEM_TRAVERSED;
    if (m_pLabel->m_bPointerInside)
        state |= STATE_SYSTEM_HOTTRACKED;
    return state;
}

CString CLinkLabelAccessible::DefaultAction()
{
    return _T("Jump");
}

HRESULT CLinkLabelAccessible::DoDefaultAction()
{
    // A disabled window still receives posted messages, so its state has to be tested here.
    if (!::IsWindowEnabled(Window()))
        return E_FAIL;
    // Posting lets this call return before the target is opened; S_OK means only that the message
    // was queued.
    return ::PostMessage(Window(), CLinkLabel::kActivateMessage, 0, 0) ? S_OK : E_FAIL;
}
