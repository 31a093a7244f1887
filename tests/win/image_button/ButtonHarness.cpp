/*
 * Implements the dialog that image button tests work on, and two ways to drive it. Open shows it
 * modeless; RunModal runs steps inside DoModal and then cancels the dialog. Clicks arrive through
 * the message map and end in Record, which logs them and calls the test's callback.
 * DrawThroughDialog sends a paint request by way of the dialog into a canvas.
 */
#include "ButtonHarness.h"

#include "ImageButtonTestIds.h"

#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/ModelessDialog.h"
#include "tests/win/support/WindowDriver.h"

#include <cstddef>

namespace imgbtn_test
{
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_BN_CLICKED(IDC_PLAIN, OnClickPlain)
ON_BN_CLICKED(IDC_CHECK, OnClickCheck)
ON_BN_CLICKED(IDC_DEFAULT, OnClickDefault)
ON_BN_CLICKED(IDC_BLANK, OnClickBlank)
END_MESSAGE_MAP()

TestDialog::TestDialog() : CDialog(IDD_IMGBTN_TEST, nullptr) {}

TestDialog::~TestDialog()
{
    // The window goes before the brush, because it can ask for its background as long as it
    // exists.
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
}

BOOL TestDialog::Open()
{
    // Real pointer moves over a flat button would light it behind a test's back.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    return pp::test::OpenModeless(*this, IDD_IMGBTN_TEST);
}

ProbeButton& TestDialog::Button(int id)
{
    switch (id)
    {
    case IDC_CHECK:
        return m_btnCheck;
    case IDC_DEFAULT:
        return m_btnDefault;
    case IDC_BLANK:
        return m_btnBlank;
    case IDC_HIDDEN:
        return m_btnHidden;
    // IDC_PLAIN and every id not listed above give the plain button.
    default:
        return m_btnPlain;
    }
}

void TestDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLAIN, m_btnPlain);
    DDX_Control(pDX, IDC_CHECK, m_btnCheck);
    DDX_Control(pDX, IDC_DEFAULT, m_btnDefault);
    DDX_Control(pDX, IDC_BLANK, m_btnBlank);
    DDX_Control(pDX, IDC_HIDDEN, m_btnHidden);
}

BOOL TestDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // FALSE keeps the dialog manager from giving the focus to a control.
    return FALSE;
}

LRESULT TestDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORDLG)
    {
        // The dialog keeps ownership of the brush it returns, so the previous one is deleted here
        // and the last one in the destructor. Making a new brush for each request lets a change of
        // m_crBackground show at the next paint.
        if (m_hBackground)
            ::DeleteObject(m_hBackground);
        m_hBackground = ::CreateSolidBrush(m_crBackground);
        return reinterpret_cast<LRESULT>(m_hBackground);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void TestDialog::OnClickPlain()
{
    Record(IDC_PLAIN);
}
void TestDialog::OnClickCheck()
{
    Record(IDC_CHECK);
}
void TestDialog::OnClickDefault()
{
    Record(IDC_DEFAULT);
}
void TestDialog::OnClickBlank()
{
    Record(IDC_BLANK);
}

void TestDialog::Record(int id)
{
    // Logged before the callback runs, so the callback finds its own click in m_clicks and cannot
    // alter the check state recorded for it.
    m_clicks.push_back({id, Button(id).GetChecked()});
    if (m_onClick)
        m_onClick(id);
}

RECT ClientRectOf(HWND hwnd)
{
    RECT r{};
    ::GetClientRect(hwnd, &r);
    return r;
}

void DrawThroughDialog(TestDialog& dlg, CImageButton& button, Canvas& canvas, UINT itemState)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(button.GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = canvas.Dc();
    dis.rcItem = ClientRectOf(button.m_hWnd);
    ::SendMessageA(dlg.m_hWnd, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Each step is moved into a wrapper that takes its place in the vector. The wrappers hold dlg by
// reference, which is enough because they are used up before this function returns.
void RunModal(TestDialog& dlg, std::vector<Step> steps)
{
    // The window appears inside DoModal; the template does not show it. It is shown in the
    // tick of the first step, before anything else can reach it.
    for (Step& step : steps)
        step = [&dlg, run = std::move(step)]
        {
            // False asks for the same step again later, as there is no window yet.
            if (dlg.m_hWnd == nullptr)
                return false;
            if (!dlg.IsWindowVisible())
                dlg.ShowWindow(SW_SHOW);
            return run();
        };
    // Posted, not sent, so this step has returned before the dialog starts to close.
    steps.push_back(
        [&dlg]
        {
            ::PostMessageA(dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    // Must exist before DoModal, which does not return until the dialog has ended.
    pp::test::ModalSteps run(std::move(steps));
    dlg.DoModal();
}

} // namespace imgbtn_test
