#pragma once

#include <pathpicker/framework/CFont.h>
#include <pathpicker/framework/CBrush.h>
#include <pathpicker/framework/CWnd.h>

#include <vector>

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

    // Lets the dialog follow the user's dark theme (their programs' AppsUseLightTheme is 0):
    // a dark frame, background and statics, and controls that build a dark look. Off unless
    // asked; call it before DoModal or Create (the controls build their look as the dialog is
    // made) or at any time after. High contrast, when on, wins over it.
    void EnableDarkMode(BOOL bEnable = TRUE);

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

    // The DPI the dialog is laid out for now: its window's at creation, then each
    // WM_DPICHANGED's.
    UINT GetLayoutDpi() const { return m_nLayoutDpi; }

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleNcDestroy(WPARAM wParam, LPARAM lParam);
    // Takes the suggested rectangle, lays the children out and makes the font again for
    // the new DPI, then tells each child (WM_DPICHANGED_AFTERPARENT).
    afx_msg void OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT lpSuggestedRect);
    // Top-level windows alone hear of these: each is passed on to every child.
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnThemeChanged();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // A change of the system's look reaches the dark mode first, whoever handles it next.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL CreateFromTemplate(HWND hWndOwner);
    void RunModalLoop();
    void PumpMessage(MSG& msg);
    void TakeTemplateFont();
    void RescaleChildren(UINT nFromDpi, UINT nToDpi);
    void MakeFontForDpi(UINT nDpi);

    void ApplyDarkMode();

    BOOL m_bDarkModeEnabled = FALSE;
    CBrush m_brushDarkFace;
    bool m_bCentreOnInit = false;
    bool m_bInModalLoop = false;
    bool m_bContinueModal = false;
    INT_PTR m_nModalResult = -1;

    UINT m_nLayoutDpi = 0;
    // The template's font as the dialog manager made it, and its size in points; the same
    // face is made again at each new DPI.
    LOGFONT m_logFontTemplate{};
    int m_nFontPoints = 0;
    bool m_bHasTemplateFont = false;
    CFont m_fontForDpi;
    // Where each child was laid out at a DPI, and where the dialog last put it: a child is
    // always rescaled from the first, so that a round of changes lands where it started; one
    // that moved since counts from where it stands.
    struct ChildLayout
    {
        HWND hWnd;
        CRect rectAtDpi;
        UINT nDpi;
        CRect rectPlaced;
    };
    std::vector<ChildLayout> m_childLayouts;
};
