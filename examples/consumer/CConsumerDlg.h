#pragma once

#include <pathpicker/controls/link_label/CLinkLabel.h>
#include <pathpicker/controls/shaded_button/CShadedButton.h>
#include <pathpicker/framework/Afx.h>

// Picks files (Open with multiple selection) and a folder, and lists what was picked.
class CConsumerDlg : public CDialog
{
public:
    CConsumerDlg();

    // Before DoModal: where the link label leads.
    void SetLinkTarget(CString target) { m_linkTarget = std::move(target); }

    CShadedButton m_btnOpen;
    CLinkLabel m_lnkWeb;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnOpenFiles();
    void OnPickFolder();
    void AddResult(const CString& path);

    CString m_linkTarget = _T("https://www.example.com/");

    DECLARE_MESSAGE_MAP()
};
