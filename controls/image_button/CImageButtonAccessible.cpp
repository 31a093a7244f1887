#include <pathpicker/controls/image_button/CImageButtonAccessible.h>

#include <pathpicker/controls/image_button/ButtonModes.h>
#include <pathpicker/controls/image_button/CImageButton.h>

namespace
{
constexpr ULONG_PTR kDialogClassAtom = 32770;

bool IsPushButton(HWND hWnd)
{
    const auto code = static_cast<DWORD>(::SendMessage(hWnd, WM_GETDLGCODE, 0, 0));
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The id Enter sends in a dialog: the default it names, IDOK when it names none.
bool NamedByItsDialog(HWND hWnd)
{
    const HWND hParent = ::GetParent(hWnd);
    if (!hParent || ::GetClassLongPtr(hParent, GCW_ATOM) != kDialogClassAtom)
        return false;
    const auto def = static_cast<DWORD>(::SendMessage(hParent, DM_GETDEFID, 0, 0));
    const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    return ::GetDlgCtrlID(hWnd) == id;
}
} // namespace

CWndAccessible::Ptr CImageButtonAccessible::Create(CImageButton* pButton)
{
    return Ptr(std::make_unique<CImageButtonAccessible>(pButton).release());
}

// The window handle is taken once, here, so the button needs its window first.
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
    const HWND hFocus = ::GetFocus();
    const bool bFocused = hFocus == Window();
    const bool bOtherPush =
        hFocus && !bFocused && ::GetParent(hFocus) == ::GetParent(Window()) && IsPushButton(hFocus);
    if (pathpicker::imgbtn::IsEnterDefault(m_pButton->m_bCheckMode != FALSE, bFocused, bOtherPush,
                                           m_pButton->m_bDialogDefault != FALSE,
                                           NamedByItsDialog(Window())))
        state |= STATE_SYSTEM_DEFAULT;
    return state;
}

CString CImageButtonAccessible::DefaultAction()
{
    if (!m_pButton->m_bCheckMode)
        return _T("Press");
    return m_pButton->m_bChecked ? _T("Uncheck") : _T("Check");
}

// The click is only queued, so S_OK comes back before the button has acted on it.
HRESULT CImageButtonAccessible::DoDefaultAction()
{
    if (!::IsWindowEnabled(Window()))
        return E_FAIL;
    // The click the system's own button makes of BM_CLICK: the reflected notification,
    // check mode and the dialog's command all follow as from the mouse.
    return ::PostMessage(Window(), BM_CLICK, 0, 0) ? S_OK : E_FAIL;
}
