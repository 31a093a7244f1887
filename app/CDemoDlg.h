#pragma once

#include <pathpicker/controls/link_label/CLinkLabel.h>
#include <pathpicker/controls/shaded_button/CShadedButton.h>
#include <pathpicker/framework/Afx.h>

#include <memory>
#include <type_traits>

class CDemoDlg : public CDialog
{
public:
    explicit CDemoDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnOpen();
    void OnSave();
    void OnBrowse();
    afx_msg void OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT lpSuggestedRect);

    // The window's big and small icons, loaded at the sizes for the DPI.
    void ShowAppIconsForDpi(UINT nDpi);

    struct IconDeleter
    {
        void operator()(HICON hIcon) const { ::DestroyIcon(hIcon); }
    };
    using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

    HICON m_hAppIcon;
    CShadedButton m_btnClose;
    CShadedButton m_btnOpen;
    CShadedButton m_btnSave;
    CShadedButton m_btnBrowse;
    CLinkLabel m_lnkEmail;
    CLinkLabel m_lnkHomePage;
    UniqueIcon m_hAppIconBig;
    UniqueIcon m_hAppIconSmall;

    DECLARE_MESSAGE_MAP()
};
