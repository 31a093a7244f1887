/*
 * Makes a modeless dialog with one shaded button: Open creates and activates the window, and the
 * destructor destroys it if it still exists.
 */
#include "bench/soak/CSoakShadeDlg.h"

#include "bench/soak/SoakShadeIds.h"

CSoakShadeDlg::CSoakShadeDlg() : CDialog(IDD_SOAK_SHADE, nullptr) {}

CSoakShadeDlg::~CSoakShadeDlg()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CSoakShadeDlg::Open()
{
    if (!Create(IDD_SOAK_SHADE, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    UpdateWindow();
    return TRUE;
}

void CSoakShadeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SOAK_SHADED, m_btnShaded);
}
