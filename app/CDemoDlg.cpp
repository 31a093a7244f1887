#include "app/CDemoDlg.h"

#include "app/resource.h"
#include <pathpicker/app/RefusalTexts.h>
#include <pathpicker/framework/SystemLook.h>
#include <pathpicker/picker/CPathPicker.h>

#include <string>
#include <string_view>

using namespace pathpicker;

namespace
{
// One filter, "All files", in the file dialogs' list form: the literal's own
// terminator is the list's final NUL.
const TCHAR kAllFilesFilter[] = _T("All files\0*.*\0");
const TCHAR kBrowseTitle[] = _T("Please select a destination folder");
const TCHAR kBrowseStart[] = _T("c:\\");
// The picker's sizes count this program's characters: bytes in the 8-bit form.
constexpr demo::TextUnit kUnit =
    sizeof(TCHAR) == 1 ? demo::TextUnit::Bytes : demo::TextUnit::Characters;
// The maker's addresses: placeholders in a domain reserved for examples.
const TCHAR kEmailTarget[] = _T("mailto:maker@velbrook.example");
const TCHAR kHomePageTarget[] = _T("http://www.velbrook.example/");

CString InForm(const std::string& ascii)
{
    return CString(std::basic_string<TCHAR>(ascii.begin(), ascii.end()));
}

std::basic_string_view<TCHAR> View(const CString& text)
{
    return text.str();
}
} // namespace

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN, OnOpen)
ON_BN_CLICKED(IDC_SAVE, OnSave)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
ON_WM_DPICHANGED()
END_MESSAGE_MAP()

CDemoDlg::CDemoDlg(CWnd* pParent) : CDialog(IDD_DEMO_DIALOG, pParent)
{
    m_hAppIcon = AfxGetApp()->LoadIcon(IDI_APP_ICON);
    // Dark only where the user's programs are asked to be.
    EnableDarkMode();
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

    ShowAppIconsForDpi(GetLayoutDpi());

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

void CDemoDlg::OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT lpSuggestedRect)
{
    CDialog::OnDpiChanged(nDpiX, nDpiY, lpSuggestedRect);
    ShowAppIconsForDpi(GetLayoutDpi());
}

void CDemoDlg::ShowAppIconsForDpi(UINT nDpi)
{
    // Each size drawn for it from the icon's own images, not one picture stretched; the
    // icon loaded at start stands in for one that cannot be loaded.
    const auto load = [&](int nMetric)
    {
        const int nSize = SystemMetricForDpi(nMetric, nDpi);
        return UniqueIcon(static_cast<HICON>(::LoadImage(
            AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_APP_ICON), IMAGE_ICON, nSize, nSize, 0)));
    };
    UniqueIcon hBig = load(SM_CXICON);
    UniqueIcon hSmall = load(SM_CXSMICON);
    SendMessage(WM_SETICON, ICON_BIG,
                reinterpret_cast<LPARAM>(hBig != nullptr ? hBig.get() : m_hAppIcon));
    SendMessage(WM_SETICON, ICON_SMALL,
                reinterpret_cast<LPARAM>(hSmall != nullptr ? hSmall.get() : m_hAppIcon));
    // The window lets go of the old icons above, before they are destroyed here.
    m_hAppIconBig = std::move(hBig);
    m_hAppIconSmall = std::move(hSmall);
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
            MessageBox(InForm(demo::SelectionTooLargeText(picker.m_openFileName.nMaxFile,
                                                          picker.GetRefusedPathCount(),
                                                          picker.GetRefusedLength(), kUnit)),
                       _T("IsSelectionTooLarge"), MB_ICONINFORMATION);
        return;
    }
    // Counted first, so that a box can say which of the chosen files it means.
    std::size_t count = 0;
    for (POSITION pos = picker.GetStartPosition(); pos != nullptr; ++count)
        picker.GetNextPathName(pos);
    std::size_t place = 0;
    POSITION pos = picker.GetStartPosition();
    while (pos != nullptr)
    {
        ++place;
        // A letter the code page lacks reads as '?': said so, never shown as a plain path.
        const bool unrepresentable = picker.IsPathUnrepresentable(pos) != FALSE;
        const CString path = picker.GetNextPathName(pos);
        if (unrepresentable)
            MessageBox(CString(demo::UnrepresentableText(View(path), place, count)),
                       _T("IsPathUnrepresentable"), MB_ICONINFORMATION);
        else
            MessageBox(path, _T("GetNextPathName"), MB_ICONINFORMATION);
    }
}

void CDemoDlg::OnSave()
{
    CPathPicker picker(FALSE, nullptr, nullptr,
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kAllFilesFilter,
                       this);
    if (picker.DoModal() != IDOK)
    {
        if (picker.IsSelectionTooLarge())
            MessageBox(CString(demo::PathTooLongText(
                           demo::PathKind::File, picker.m_openFileName.nMaxFile,
                           picker.GetRefusedLength(), View(picker.GetRefusedPath()), kUnit)),
                       _T("IsSelectionTooLarge"), MB_ICONINFORMATION);
        return;
    }
    if (picker.IsNameUnrepresentable())
        MessageBox(CString(demo::UnrepresentableText(View(picker.GetPathName()), 1, 1)),
                   _T("IsNameUnrepresentable"), MB_ICONINFORMATION);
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
    else if (picker.IsFolderPathTooLong())
        MessageBox(CString(demo::PathTooLongText(demo::PathKind::Folder, MAX_PATH,
                                                 picker.GetRefusedLength(),
                                                 View(picker.GetRefusedPath()), kUnit)),
                   _T("IsFolderPathTooLong"), MB_ICONINFORMATION);
    else if (picker.IsNameUnrepresentable())
        MessageBox(CString(demo::UnrepresentableText(View(picker.GetRefusedPath()), 1, 1)),
                   _T("IsNameUnrepresentable"), MB_ICONINFORMATION);
}
