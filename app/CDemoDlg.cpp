#include "app/CDemoDlg.h"

#include "app/resource.h"
#include <pathpicker/picker/CPathPicker.h>

namespace
{
// One filter, "All files", in the file dialogs' list form: the literal's own
// terminator is the list's final NUL.
const TCHAR kAllFilesFilter[] = _T("All files\0*.*\0");
const TCHAR kBrowseTitle[] = _T("Please select a destination folder");
const TCHAR kBrowseStart[] = _T("c:\\");
const TCHAR kSelectionTooLargeText[] = _T("The selection is too large. Please choose fewer files.");
const TCHAR kUnrepresentableText[] =
    _T("The chosen name has letters this program cannot show in its character set.");
// The maker's addresses: placeholders in a domain reserved for examples.
const TCHAR kEmailTarget[] = _T("mailto:maker@velbrook.example");
const TCHAR kHomePageTarget[] = _T("http://www.velbrook.example/");
} // namespace

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN, OnOpen)
ON_BN_CLICKED(IDC_SAVE, OnSave)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDemoDlg::CDemoDlg(CWnd* pParent) : CDialog(IDD_DEMO_DIALOG, pParent)
{
    m_hAppIcon = AfxGetApp()->LoadIcon(IDI_APP_ICON);
}

void CDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnClose);
    DDX_Control(pDX, IDC_OPEN, m_btnOpen);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_EMAIL_LINK, m_lnkEmail);
    DDX_Control(pDX, IDC_HOMEPAGE_LINK, m_lnkHomePage);
}

BOOL CDemoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hAppIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hAppIcon));

    struct ButtonDress
    {
        CShadedButton& button;
        UINT nIconId;
    };
    for (const ButtonDress& dress :
         {ButtonDress{m_btnClose, IDI_CLOSE}, ButtonDress{m_btnOpen, IDI_OPEN},
          ButtonDress{m_btnSave, IDI_SAVE}, ButtonDress{m_btnBrowse, IDI_BROWSE}})
    {
        dress.button.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, RGB(55, 55, 255));
        dress.button.SetIcons(dress.nIconId, 0);
    }

    m_lnkEmail.SetLinkUrl(kEmailTarget);
    m_lnkEmail.SetUnderlineMode(CLinkLabel::UnderlineAlways);
    m_lnkHomePage.SetLinkUrl(kHomePageTarget);
    m_lnkHomePage.SetUnderlineMode(CLinkLabel::UnderlineAlways);
    // TRUE: the dialog manager gives the focus to the first tab stop, Open.
    return TRUE;
}

void CDemoDlg::OnOpen()
{
    CPathPicker picker(TRUE, nullptr, nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                       kAllFilesFilter, this);
    if (picker.DoModal() != IDOK)
    {
        // Said, not left silent like a cancel: the user did choose.
        if (picker.IsSelectionTooLarge())
            MessageBox(kSelectionTooLargeText, _T("IsSelectionTooLarge"), MB_ICONINFORMATION);
        return;
    }
    POSITION pos = picker.GetStartPosition();
    while (pos != nullptr)
    {
        // Its letters read as '?': told as what it is, not shown as a path.
        if (picker.IsPathUnrepresentable(pos))
        {
            picker.GetNextPathName(pos);
            MessageBox(kUnrepresentableText, _T("IsPathUnrepresentable"), MB_ICONINFORMATION);
            continue;
        }
        CString path = picker.GetNextPathName(pos);
        MessageBox(path, _T("GetNextPathName"), MB_ICONINFORMATION);
    }
}

void CDemoDlg::OnSave()
{
    CPathPicker picker(FALSE, nullptr, nullptr,
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kAllFilesFilter,
                       this);
    if (picker.DoModal() != IDOK)
        return;
    if (picker.IsNameUnrepresentable())
        MessageBox(kUnrepresentableText, _T("IsNameUnrepresentable"), MB_ICONINFORMATION);
    else
        MessageBox(picker.GetPathName(), _T("GetPathName"), MB_ICONINFORMATION);
}

void CDemoDlg::OnBrowse()
{
    CPathPicker picker;
    if (picker.BrowseFolder(kBrowseTitle, kBrowseStart,
                            BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE,
                            this) == IDOK)
        MessageBox(picker.GetSelectedFolder(), _T("GetSelectedFolder"), MB_ICONINFORMATION);
    else if (picker.IsNameUnrepresentable())
        MessageBox(kUnrepresentableText, _T("IsNameUnrepresentable"), MB_ICONINFORMATION);
}
