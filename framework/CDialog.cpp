#include <pathpicker/framework/CDialog.h>

#include <pathpicker/framework/AfxTempMap.h>
#include <pathpicker/framework/AfxWin.h>
#include <pathpicker/framework/CWinApp.h>
#include <pathpicker/framework/DialogPlacement.h>
#include <pathpicker/framework/DpiRescale.h>
#include <pathpicker/framework/GeometryConvert.h>
#include <pathpicker/framework/SystemLook.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace pathpicker;

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Normally the dialog is subclassed from its creation on and its own map
    // has answered WM_INITDIALOG before it reaches here; this attaches it late
    // if the creation hook missed it.
    if (message == WM_INITDIALOG && lParam != 0 && CWnd::FromHandlePermanent(hWnd) == nullptr)
    {
        auto* pDlg = reinterpret_cast<CDialog*>(lParam);
        if (pDlg->SubclassWindow(hWnd))
            return pDlg->HandleInitDialog(wParam, lParam);
    }
    return FALSE;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_MESSAGE(WM_HELP, HandleHelp)
ON_MESSAGE(WM_GETFONT, HandleGetFont)
ON_MESSAGE(WM_NCDESTROY, HandleNcDestroy)
ON_WM_DPICHANGED()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_THEMECHANGED()
ON_WM_CTLCOLOR()
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)),
      m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
    {
        HWND hWnd = UnsubclassWindow();
        ::DestroyWindow(hWnd);
    }
}

BOOL CDialog::CreateFromTemplate(HWND hWndOwner)
{
    if (m_hWnd != nullptr)
        return FALSE;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    const auto* pTemplate = hTemplate != nullptr
                                ? static_cast<const unsigned char*>(::LockResource(hTemplate))
                                : nullptr;
    if (pTemplate == nullptr)
        return FALSE;

    // Windows centres a template at 0, 0 that chooses no placement itself;
    // Wine leaves it in the corner, so the dialog is centred after
    // OnInitDialog unless that moved it.
    DialogTemplateOrigin origin{};
    m_bCentreOnInit =
        ReadDialogTemplateOrigin(pTemplate, ::SizeofResource(hInst, hResource), origin) &&
        DialogWantsCentring(origin.style, origin.x, origin.y);

    HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, reinterpret_cast<LPCDLGTEMPLATE>(pTemplate),
                                            hWndOwner, AfxDlgProc, reinterpret_cast<LPARAM>(this));
    UnhookWindowCreate();
    if (hWnd == nullptr)
    {
        // WM_INITDIALOG may have attached the object before creation failed.
        if (m_hWnd != nullptr)
            UnsubclassWindow();
        return FALSE;
    }
    return m_hWnd == hWnd;
}

INT_PTR CDialog::DoModal()
{
    HWND hWndOwner =
        GetSafeOwner_(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr, nullptr);
    bool bEnableOwner = false;
    if (hWndOwner != nullptr && hWndOwner != ::GetDesktopWindow() && ::IsWindowEnabled(hWndOwner))
    {
        ::EnableWindow(hWndOwner, FALSE);
        bEnableOwner = true;
    }

    m_nModalResult = -1;
    m_bContinueModal = true;
    m_bInModalLoop = true;
    if (CreateFromTemplate(hWndOwner))
        RunModalLoop();
    m_bInModalLoop = false;
    m_bContinueModal = false;

    // As the system's own EndDialog: the owner is enabled before the dialog
    // hides, so activation returns to it.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (m_hWnd != nullptr)
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (hWndOwner != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(hWndOwner);
        DestroyWindow();
    }
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    // As the system's modal dialogs: one whose template is not visible shows
    // itself once the queue first runs empty.
    bool bShowWhenIdle = (GetStyle() & WS_VISIBLE) == 0;
    // A dialog destroyed behind the loop's back ends it too.
    while (m_bContinueModal && m_hWnd != nullptr)
    {
        MSG msg{};
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (bShowWhenIdle)
            {
                bShowWhenIdle = false;
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
            }
            // Idle: wrappers made outside any message may go now.
            if (AfxGetMessageDepth() == 0)
                CTempMapBase::ClearAll(true);
            if (!m_bContinueModal)
                break;
        }
        const BOOL bGot = ::GetMessage(&msg, nullptr, 0, 0);
        if (bGot == -1)
            break;
        if (bGot == 0)
        {
            // WM_QUIT belongs to the loop outside: put it back and give up.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_nModalResult = -1;
            break;
        }
        PumpMessage(msg);
    }
}

void CDialog::PumpMessage(MSG& msg)
{
    AfxPumpMessage(msg,
                   [this](MSG& m)
                   {
                       if (WalkPreTranslateTree(m_hWnd, &m))
                           return true;
                       // A message for a window outside the dialog still passes the dialog.
                       const bool bInside = m.hwnd == m_hWnd || ::IsChild(m_hWnd, m.hwnd);
                       return !bInside && PreTranslateMessage(&m);
                   });
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    m_bInModalLoop = false;
    return CreateFromTemplate(pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr);
}

void CDialog::EndDialog(int nResult)
{
    if (m_hWnd == nullptr)
        return;
    m_nModalResult = nResult;
    if (m_bInModalLoop)
    {
        m_bContinueModal = false;
        // Wakes the loop if it is waiting for a message.
        ::PostMessage(m_hWnd, WM_NULL, 0, 0);
        return;
    }
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The dialog lays itself out again at a new DPI: the system must not as well.
    LeaveDialogDpiChangesToOwnHandler(m_hWnd);
    // A new window of the same object starts from its own template.
    m_fontForDpi.DeleteObject();
    m_childLayouts.clear();
    m_nLayoutDpi = WindowDpi(m_hWnd);
    TakeTemplateFont();
    if (m_bDarkModeEnabled)
        ApplyDarkMode();
    CRect rectBefore;
    GetWindowRect(&rectBefore);
    const BOOL bResult = OnInitDialog();
    CRect rectAfter;
    GetWindowRect(&rectAfter);
    if (m_bCentreOnInit && rectBefore == rectAfter && m_hWnd != nullptr)
        CenterWindow();
    return bResult;
}

LRESULT CDialog::HandleHelp(WPARAM, LPARAM)
{
    if (OnCmdMsg(ID_HELP, CN_COMMAND))
        return TRUE;
    return Default();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    const UINT m = pMsg->message;
    const bool bInput =
        (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
    return bInput && ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode)
{
    if (CWnd::OnCmdMsg(nID, nCode))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl != nullptr)
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID)
{
    ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

LRESULT CDialog::HandleGetFont(WPARAM, LPARAM)
{
    if (m_fontForDpi.GetSafeHandle() != nullptr)
        return reinterpret_cast<LRESULT>(m_fontForDpi.GetSafeHandle());
    return Default();
}

LRESULT CDialog::HandleNcDestroy(WPARAM, LPARAM)
{
    SetLayoutDpi(m_hWnd, 0);
    // The children are gone: nothing uses the font any more.
    const LRESULT lResult = Default();
    m_fontForDpi.DeleteObject();
    m_childLayouts.clear();
    return lResult;
}

void CDialog::TakeTemplateFont()
{
    m_bHasTemplateFont = false;
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    if (hFont == nullptr || ::GetObject(hFont, sizeof m_logFontTemplate, &m_logFontTemplate) == 0)
        return;
    m_nFontPoints =
        FontPointsFromHeight(m_logFontTemplate.lfHeight, static_cast<int>(m_nLayoutDpi));
    m_bHasTemplateFont = m_nFontPoints > 0;
}

void CDialog::OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT lpSuggestedRect)
{
    // The two are the same on every system so far; the vertical one sizes the font.
    const UINT nNewDpi = nDpiY != 0 ? nDpiY : nDpiX;
    if (nNewDpi == 0 || m_hWnd == nullptr)
        return;
    const UINT nOldDpi = m_nLayoutDpi != 0 ? m_nLayoutDpi : nNewDpi;
    m_nLayoutDpi = nNewDpi;
    // Before the children hear of it: they size their look from it.
    SetLayoutDpi(m_hWnd, nNewDpi);

    if (lpSuggestedRect != nullptr)
    {
        const CRect suggested(*lpSuggestedRect);
        SetWindowPos(nullptr, suggested.left, suggested.top, suggested.Width(), suggested.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (nOldDpi != nNewDpi)
    {
        RescaleChildren(nOldDpi, nNewDpi);
        MakeFontForDpi(nNewDpi);
    }
    SendMessageToDescendants(WM_DPICHANGED_AFTERPARENT, 0, 0, TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CDialog::RescaleChildren(UINT nFromDpi, UINT nToDpi)
{
    std::vector<ChildLayout> layouts;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CRect rect;
        ::GetWindowRect(hChild, &rect);
        ScreenToClient(&rect);
        const auto known =
            std::find_if(m_childLayouts.begin(), m_childLayouts.end(),
                         [&](const ChildLayout& layout) { return layout.hWnd == hChild; });
        if (known != m_childLayouts.end() && known->rectPlaced == rect)
            layouts.push_back(*known);
        else
            layouts.push_back({hChild, rect, nFromDpi, rect});
    }
    for (ChildLayout& layout : layouts)
    {
        layout.rectPlaced = ToCRect(RescaleRectForDpi(
            ToRect(layout.rectAtDpi), static_cast<int>(layout.nDpi), static_cast<int>(nToDpi)));
        ::SetWindowPos(layout.hWnd, nullptr, layout.rectPlaced.left, layout.rectPlaced.top,
                       layout.rectPlaced.Width(), layout.rectPlaced.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_childLayouts = std::move(layouts);
}

void CDialog::MakeFontForDpi(UINT nDpi)
{
    if (!m_bHasTemplateFont)
        return;
    LOGFONT lf = m_logFontTemplate;
    lf.lfHeight = FontHeightForPoints(m_nFontPoints, static_cast<int>(nDpi));
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    // The children let go of the old font before it is deleted.
    std::swap(font.m_hObject, m_fontForDpi.m_hObject);
    SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontForDpi.GetSafeHandle()),
                             FALSE, FALSE);
}

void CDialog::OnSysColorChange()
{
    Default();
    SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE);
}

void CDialog::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    Default();
    SendMessageToDescendants(WM_SETTINGCHANGE, uFlags, reinterpret_cast<LPARAM>(lpszSection), TRUE);
}

LRESULT CDialog::OnThemeChanged()
{
    const LRESULT lResult = Default();
    SendMessageToDescendants(WM_THEMECHANGED, 0, 0, TRUE);
    return lResult;
}

void CDialog::EnableDarkMode(BOOL bEnable)
{
    const BOOL bWas = m_bDarkModeEnabled;
    m_bDarkModeEnabled = bEnable != FALSE;
    if (m_hWnd == nullptr || bWas == m_bDarkModeEnabled)
        return;
    ApplyDarkMode();
    // As the system tells of a new theme: each control builds its look again.
    SendMessage(WM_THEMECHANGED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CDialog::ApplyDarkMode()
{
    AllowDarkMode(m_hWnd, m_bDarkModeEnabled != FALSE);
    m_brushDarkFace.DeleteObject();
    if (ColourSchemeFor(m_hWnd) == ColourScheme::Dark)
        m_brushDarkFace.CreateSolidBrush(
            RoleColour(ColourRole::Face, ColourScheme::Dark, CurrentSystemColours()));
}

HBRUSH CDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH hBrush = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    if (m_brushDarkFace.GetSafeHandle() == nullptr || pDC == nullptr)
        return hBrush;
    // A control that answers for itself keeps its answer; the dialog and plain statics go dark.
    const bool bOwnAnswer = pWnd != nullptr && pWnd != this && FromHandlePermanent(pWnd->m_hWnd);
    if (bOwnAnswer || (nCtlColor != CTLCOLOR_DLG && nCtlColor != CTLCOLOR_STATIC))
        return hBrush;
    const SystemColours system = CurrentSystemColours();
    pDC->SetTextColor(RoleColour(ColourRole::Text, ColourScheme::Dark, system));
    pDC->SetBkColor(RoleColour(ColourRole::Face, ColourScheme::Dark, system));
    return m_brushDarkFace;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool bLookChange =
        message == WM_SETTINGCHANGE || message == WM_SYSCOLORCHANGE || message == WM_THEMECHANGED;
    if (bLookChange && m_bDarkModeEnabled)
    {
        ApplyDarkMode();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
