#include "CConsumerDlg.h"

#include <pathpicker/picker/CPathPicker.h>
#include "ImportPicker.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CConsumerDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN_FILES, OnOpenFiles)
ON_BN_CLICKED(IDC_PICK_FOLDER, OnPickFolder)
END_MESSAGE_MAP()

CConsumerDlg::CConsumerDlg() : CDialog(IDD_CONSUMER) {}

void CConsumerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPEN_FILES, m_btnOpen);
    DDX_Control(pDX, IDC_WEB_LINK, m_lnkWeb);
}

BOOL CConsumerDlg::OnInitDialog()
{
    // The base call comes first: the two controls have to be attached through DoDataExchange
    // before they are styled below.
    CDialog::OnInitDialog();
    m_btnOpen.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, RGB(55, 55, 255));
    m_lnkWeb.SetLinkUrl(m_linkTarget);
    m_lnkWeb.SetUnderlineMode(CLinkLabel::UnderlineHover);
    SetDlgItemTextA(m_hWnd, IDC_VERSION, "PathPicker " CONSUMER_PATHPICKER_VERSION);
    return TRUE;
}

void CConsumerDlg::OnOpenFiles()
{
    CPathPicker picker(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT,
                       _T("All files\0*.*\0"), this);
    if (RunImportPicker(picker) != IDOK)
        return;
    for (POSITION pos = picker.GetStartPosition(); pos != nullptr;)
        AddResult(picker.GetNextPathName(pos));
}

void CConsumerDlg::OnPickFolder()
{
    TCHAR windows[MAX_PATH] = {};
    GetWindowsDirectory(windows, MAX_PATH);
    CPathPicker picker;
    if (picker.BrowseFolder(_T("Pick a folder"), windows, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE,
                            this) == IDOK)
        AddResult(picker.GetSelectedFolder());
}

void CConsumerDlg::AddResult(const CString& path)
{
    SendDlgItemMessage(m_hWnd, IDC_RESULTS, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(path)));
}
