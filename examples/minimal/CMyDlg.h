#pragma once

#include <pathpicker/controls/link_label/CLinkLabel.h>
#include <pathpicker/controls/shaded_button/CShadedButton.h>
#include <pathpicker/framework/Afx.h>

class CMyDlg : public CDialog
{
public:
    CMyDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnOpen();
    afx_msg void OnFolder();

    CShadedButton m_btnOpen;
    CLinkLabel m_lnkHome;

    DECLARE_MESSAGE_MAP()
};
