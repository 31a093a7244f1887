#pragma once

#include <pathpicker/framework/Afx.h>

#include "FrameworkTestIds.h"

#include <string>
#include <vector>

// What the test controls and dialog saw, in order.
extern std::vector<std::string> g_routeLog;
// A posted message whose PreTranslateMessage calls the log notes.
constexpr UINT kPreTranslateProbe = WM_APP + 8;

class CRecordingButton : public CButton
{
public:
    int m_nPreSubclass = 0;
    int m_nDrawItem = 0;
    HWND m_hWndDrawn = nullptr;
    BOOL m_bPassClickOn = TRUE;
    // A key whose WM_KEYDOWN PreTranslateMessage keeps for itself.
    WPARAM m_nConsumeKey = 0;
    // Throws a memory exception out of PreTranslateMessage for this message, once.
    UINT m_nThrowOnMessage = 0;
    std::vector<UINT> m_preTranslated;

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg BOOL OnReflectedClick();

    DECLARE_MESSAGE_MAP()
};

class CConsumingLabel : public CStatic
{
public:
    int m_nCtlColor = 0;
    UINT m_nLastCtlColor = 0;
    // Without a brush of its own the parent colours the label.
    bool m_bGiveBrush = true;

protected:
    afx_msg void OnClicked();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};

class CTestDialog : public CDialog
{
public:
    explicit CTestDialog(UINT nIDTemplate = IDD_TEST_CENTRED, CWnd* pParent = nullptr);

    CRecordingButton m_btnReflect;
    CRecordingButton m_btnOwnerDraw;
    CConsumingLabel m_lblLink;
    CButton m_btnThrow;
    enum ThrowKind
    {
        ThrowMemory,
        ThrowBadAlloc,
        ThrowResource,
        ThrowOther
    };
    ThrowKind m_throwKind = ThrowMemory;
    BOOL m_bThrow = TRUE;
    int m_nThrowClicks = 0;
    int m_nInitDialog = 0;
    // When set, OnInitDialog puts the focus on this control and returns FALSE.
    int m_nInitFocusId = 0;
    std::vector<UINT> m_preTranslated;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnReflectButton();
    afx_msg void OnLabel();
    afx_msg void OnThrow();

    DECLARE_MESSAGE_MAP()
};
