/*
 * Provides a dialog and controls that record how messages reach them. Handlers append their names
 * to g_routeLog in the order they run, while counters and vectors in each object note painting,
 * colour requests and translated messages. Public members choose what a control does next, such as
 * passing a click on, keeping a key or throwing. Nothing here empties the log, so a test that
 * reads it must start from a cleared one.
 */
#include "TestDialog.h"

#include <new>

std::vector<std::string> g_routeLog;

BEGIN_MESSAGE_MAP(CRecordingButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

void CRecordingButton::PreSubclassWindow()
{
    ++m_nPreSubclass;
    CButton::PreSubclassWindow();
}

BOOL CRecordingButton::PreTranslateMessage(MSG* pMsg)
{
    m_preTranslated.push_back(pMsg->message);
    if (pMsg->message == kPreTranslateProbe)
        g_routeLog.push_back("button:pretranslate");
    if (m_nThrowOnMessage != 0 && pMsg->message == m_nThrowOnMessage)
    {
        // Cleared before the throw, since nothing after it runs; the next such message then
        // passes.
        m_nThrowOnMessage = 0;
        AfxThrowMemoryException();
    }
    if (m_nConsumeKey != 0 && pMsg->message == WM_KEYDOWN && pMsg->wParam == m_nConsumeKey)
        return TRUE;
    return CButton::PreTranslateMessage(pMsg);
}

// Paints nothing and leaves out the base class; only the request itself is recorded.
void CRecordingButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    ++m_nDrawItem;
    m_hWndDrawn = lpDrawItemStruct->hwndItem;
}

BOOL CRecordingButton::OnReflectedClick()
{
    g_routeLog.push_back("button");
    // FALSE from a reflected _EX handler lets the click go on to the parent, where OnReflectButton
    // logs it after "button"; TRUE ends it here.
    return m_bPassClickOn ? FALSE : TRUE;
}

BEGIN_MESSAGE_MAP(CConsumingLabel, CStatic)
ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

void CConsumingLabel::OnClicked()
{
    g_routeLog.push_back("label");
}

HBRUSH CConsumingLabel::CtlColor(CDC* pDC, UINT nCtlColor)
{
    ++m_nCtlColor;
    m_nLastCtlColor = nCtlColor;
    if (!m_bGiveBrush)
        return nullptr;
    pDC->SetBkMode(TRANSPARENT);
    // A hollow brush leaves what lies under the label showing. It is a stock object, so no one has
    // to delete it.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_BN_CLICKED(IDC_TEST_BUTTON, OnReflectButton)
ON_STN_CLICKED(IDC_TEST_LABEL, OnLabel)
ON_BN_CLICKED(IDC_TEST_THROW, OnThrow)
END_MESSAGE_MAP()

CTestDialog::CTestDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

void CTestDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEST_BUTTON, m_btnReflect);
    DDX_Control(pDX, IDC_TEST_OWNERDRAW, m_btnOwnerDraw);
    DDX_Control(pDX, IDC_TEST_LABEL, m_lblLink);
    DDX_Control(pDX, IDC_TEST_THROW, m_btnThrow);
}

BOOL CTestDialog::OnInitDialog()
{
    ++m_nInitDialog;
    // The base call runs DoDataExchange, so the control members are attached once it returns.
    const BOOL bResult = CDialog::OnInitDialog();
    if (m_nInitFocusId == 0)
        return bResult;
    ::SetFocus(::GetDlgItem(m_hWnd, m_nInitFocusId));
    // TRUE would let the dialog manager move the focus to its default control.
    return FALSE;
}

BOOL CTestDialog::PreTranslateMessage(MSG* pMsg)
{
    m_preTranslated.push_back(pMsg->message);
    if (pMsg->message == kPreTranslateProbe)
        g_routeLog.push_back("dialog:pretranslate");
    return CDialog::PreTranslateMessage(pMsg);
}

void CTestDialog::OnReflectButton()
{
    g_routeLog.push_back("dialog:button");
}

void CTestDialog::OnLabel()
{
    g_routeLog.push_back("dialog:label");
}

void CTestDialog::OnThrow()
{
    // Counted before the throw, so a click that ends in an exception still shows.
    ++m_nThrowClicks;
    if (!m_bThrow)
        return;
    // Each case leaves by an exception, so none falls through into the next.
    switch (m_throwKind)
    {
    case ThrowMemory:
        AfxThrowMemoryException();
    case ThrowBadAlloc:
        throw std::bad_alloc();
    case ThrowResource:
        AfxThrowResourceException();
    case ThrowOther:
        throw 42;
    }
}
