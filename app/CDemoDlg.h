#pragma once

#include "framework/Afx.h"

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
    CButton m_btnClose;
    CButton m_btnOpen;
    CButton m_btnSave;
    CButton m_btnBrowse;
    CStatic m_lnkEmail;
    CStatic m_lnkHomePage;

    DECLARE_MESSAGE_MAP()
};
