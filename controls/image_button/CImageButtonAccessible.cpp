#include <pathpicker/controls/image_button/CImageButtonAccessible.h>

#include <pathpicker/controls/image_button/CImageButton.h>

CWndAccessible::Ptr CImageButtonAccessible::Create(CImageButton* pButton)
{
    return Ptr(std::make_unique<CImageButtonAccessible>(pButton).release());
}

CImageButtonAccessible::CImageButtonAccessible(CImageButton* pButton)
    : CWndAccessible(pButton->GetSafeHwnd()), m_pButton(pButton)
{
}

LONG CImageButtonAccessible::Role()
{
    return m_pButton->m_bCheckMode ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_PUSHBUTTON;
}

LONG CImageButtonAccessible::State(LONG standardState)
{
    LONG state = WindowState(standardState);
    if (m_pButton->m_bCheckMode)
    {
        if (m_pButton->m_bChecked)
            state |= STATE_SYSTEM_CHECKED;
    }
    else if (::SendMessage(Window(), BM_GETSTATE, 0, 0) & BST_PUSHED)
        state |= STATE_SYSTEM_PRESSED;
    if (m_pButton->m_bHover)
        state |= STATE_SYSTEM_HOTTRACKED;
    return state;
}

CString CImageButtonAccessible::DefaultAction()
{
    if (!m_pButton->m_bCheckMode)
        return _T("Press");
    return m_pButton->m_bChecked ? _T("Uncheck") : _T("Check");
}

HRESULT CImageButtonAccessible::DoDefaultAction()
{
    if (!::IsWindowEnabled(Window()))
        return E_FAIL;
    // The click the system's own button makes of BM_CLICK: the reflected notification,
    // check mode and the dialog's command all follow as from the mouse.
    return ::PostMessage(Window(), BM_CLICK, 0, 0) ? S_OK : E_FAIL;
}
