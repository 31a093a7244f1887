// Compiled, not run: each PP_CASE binds one handler to the entry whose
// signature it must have. Case 0 binds them all rightly and must compile; every
// other case gets one wrong and must not.
#include <pathpicker/framework/Afx.h>

#ifndef PP_CASE
#define PP_CASE 0
#endif

class CSignatureProbe : public CButton
{
public:
#if PP_CASE == 1
    afx_msg void OnMouseMove(int nFlags, CPoint point);
#else
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
#endif
#if PP_CASE == 2
    afx_msg int OnTimer(UINT_PTR nIDEvent);
#else
    afx_msg void OnTimer(UINT nIDEvent);
#endif
#if PP_CASE == 3
    afx_msg void CtlColor(CDC* pDC, UINT nCtlColor);
#else
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
#endif
#if PP_CASE == 4
    afx_msg void OnReflectedClick();
#else
    afx_msg BOOL OnReflectedClick();
#endif
#if PP_CASE == 5
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest);
#else
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
#endif
#if PP_CASE == 6
    afx_msg void OnClicked(UINT nID);
#else
    afx_msg void OnClicked();
#endif
#if PP_CASE == 7
    afx_msg void OnThemeChanged();
#else
    afx_msg LRESULT OnThemeChanged();
#endif
#if PP_CASE == 8
    afx_msg void OnSettingChange(UINT uFlags);
#else
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
#endif
#if PP_CASE == 9
    afx_msg void OnDpiChanged(UINT nDpiX, UINT nDpiY);
#else
    afx_msg void OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT lpSuggestedRect);
#endif

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSignatureProbe, CButton)
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_CTLCOLOR_REFLECT()
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
ON_WM_SETCURSOR()
ON_BN_CLICKED(1, OnClicked)
ON_WM_THEMECHANGED()
ON_WM_SETTINGCHANGE()
ON_WM_DPICHANGED()
END_MESSAGE_MAP()
