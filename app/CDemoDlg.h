#pragma once

#include <pathpicker/controls/link_label/CLinkLabel.h>
#include <pathpicker/controls/shaded_button/CShadedButton.h>
#include <pathpicker/framework/Afx.h>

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

    HICON m_hAppIcon;
    CShadedButton m_btnClose;
    CShadedButton m_btnOpen;
    CShadedButton m_btnSave;
    CShadedButton m_btnBrowse;
    CLinkLabel m_lnkEmail;
    CLinkLabel m_lnkHomePage;

    DECLARE_MESSAGE_MAP()
};
