#pragma once

#include <pathpicker/framework/CWnd.h>

// A dialog from a dialog template resource, modal (DoModal, with the layer's
// own modal loop) or modeless (Create).
class CDialog : public CWnd
{
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or the value given to EndDialog; -1 when the dialog could
    // not be created.
    virtual INT_PTR DoModal();
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands the dialog's map does not handle go on to the application.
    BOOL OnCmdMsg(UINT nID, int nCode) override;

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleHelp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL CreateFromTemplate(HWND hWndOwner);
    void RunModalLoop();
    void PumpMessage(MSG& msg);

    bool m_bCentreOnInit = false;
    bool m_bInModalLoop = false;
    bool m_bContinueModal = false;
    INT_PTR m_nModalResult = -1;
};
