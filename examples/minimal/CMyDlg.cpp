#include "CMyDlg.h"

#include <pathpicker/picker/CPathPicker.h>
#include <tchar.h>

#include "resource.h"

BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN, OnOpen)
ON_BN_CLICKED(IDC_FOLDER, OnFolder)
END_MESSAGE_MAP()

CMyDlg::CMyDlg() : CDialog(IDD_MINE) {}

void CMyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPEN, m_btnOpen);
    DDX_Control(pDX, IDC_HOME, m_lnkHome);
}

BOOL CMyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // After attaching: the face is made from the window's size.
    m_btnOpen.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, RGB(55, 55, 255));
    m_lnkHome.SetLinkUrl(_T("https://www.example.com/"));
    m_lnkHome.SetUnderlineMode(CLinkLabel::UnderlineHover);
    return TRUE;
}

void CMyDlg::OnOpen()
{
    CPathPicker picker(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT,
                       _T("All files\0*.*\0"), this);
    if (picker.DoModal() != IDOK)
        return;
    for (POSITION pos = picker.GetStartPosition(); pos != nullptr;)
        MessageBox(picker.GetNextPathName(pos), _T("Picked"));
}

void CMyDlg::OnFolder()
{
    CPathPicker picker;
    if (picker.BrowseFolder(_T("Pick a folder"), _T("C:\\"),
                            BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, this) == IDOK)
        MessageBox(picker.GetSelectedFolder(), _T("Picked"));
}
