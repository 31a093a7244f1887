#pragma once

#include <pathpicker/controls/link_label/LinkHoverRules.h>
#include <pathpicker/controls/link_label/LinkPaintPlan.h>
#include <pathpicker/framework/Afx.h>
#include <pathpicker/framework/CWndAccessible.h>

#include <memory>
#include <type_traits>

class CLinkLabel : public CStatic
{
public:
    using enum pathpicker::link_label::UnderlineMode;

    // Posted to the label, opens its target as a click does.
    static constexpr UINT kActivateMessage = WM_USER + 0x100;

    CLinkLabel();
    ~CLinkLabel() override;

    // Any length is stored. Under Wine a click on a target of 764 characters or more fails
    // with ERROR_FILE_NOT_FOUND without asking the shell. A target beginning with '-', or a
    // target that is no URL and holds a double quote, is handed to no program.
    void SetLinkUrl(CString url);
    CString GetLinkUrl() const { return m_linkUrl; }
    // A value other than the three behaves as UnderlineNever.
    void SetUnderlineMode(int mode);
    int GetUnderlineMode() const { return m_underlineMode; }
    void MarkVisited(BOOL bVisited = TRUE);
    BOOL IsVisited() const { return m_bWasVisited; }

    // A colour set here is drawn in the classic look. With high contrast on, or in dark mode,
    // the label draws the scheme's colours instead, so that its text stays readable; the
    // colour set is kept and returns with the classic look.
    void SetLinkColor(COLORREF color);
    COLORREF GetLinkColor() const { return m_colorLink; }
    void SetVisitedColor(COLORREF color);
    COLORREF GetVisitedColor() const { return m_colorVisited; }
    void SetHoverColor(COLORREF color);
    COLORREF GetHoverColor() const { return m_colorHover; }
    void SetFitToText(BOOL bFit);
    BOOL GetFitToText() const { return m_bFitToText; }
    // The label keeps a copy of the cursor it is given (NULL, or a handle that names no
    // cursor: no cursor of its own).
    void SetLinkCursor(HCURSOR hCursor);
    HCURSOR GetLinkCursor() const { return m_hHandCursor.get(); }

    // FALSE without a window.
    BOOL DestroyWindow() override;
    // A null message is passed on to the base, which does not consume it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLinkClicked();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnQueryDlgCode(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnUpdateUiState(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivateLink(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    LRESULT OnSystemChange(WPARAM wParam, LPARAM lParam);
    void OnSysColorChange();
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);

    // Makes the look again from what the label was asked for: the colours for the scheme, the
    // DPI (and the fit, when the DPI changed), the tooltip's width and area; then repaints.
    void RebuildLook();

    void FitWindowToText();
    void LoadHandCursor();

    static int OpenLinkTarget(LPCTSTR target, int show);
    // The key's default value: a string, an expandable one expanded; another type is refused.
    static LONG ReadRegistryDefault(HKEY root, LPCTSTR subKey, CString& value);
    static void ShowOpenError(int code);

    DECLARE_MESSAGE_MAP()

private:
    friend class CLinkLabelAccessible;

    // A shared system cursor is not the label's to destroy.
    struct CursorDestroyer
    {
        CursorDestroyer() : bOwned(true) {}
        explicit CursorDestroyer(bool owned) : bOwned(owned) {}
        void operator()(HCURSOR hCursor) const;
        bool bOwned;
    };
    using OwnedCursor = std::unique_ptr<std::remove_pointer_t<HCURSOR>, CursorDestroyer>;

    void ApplyHoverEvent(pathpicker::link_label::HoverEvent event);
    void ApplyFont(pathpicker::link_label::LinkFont font);
    void Repaint();
    pathpicker::link_label::LinkTextMetrics MeasureText(const CString& text, CFont& font);
    void MakeFonts();
    void ResolveColours();
    COLORREF ShownColour(pathpicker::ColourRole role) const;
    void DrawLink(CDC& dc);

    COLORREF m_colorLink;
    COLORREF m_colorVisited;
    COLORREF m_colorHover;
    BOOL m_bPointerInside;
    BOOL m_bWasVisited;
    int m_underlineMode;
    BOOL m_bFitToText;
    CString m_linkUrl;
    CFont m_fontUnderlined;
    CFont m_fontPlain;
    OwnedCursor m_hHandCursor;
    CToolTipCtrl m_tipCtrl;
    UINT m_hoverTimerId;
    CWndAccessible::Ptr m_pAccessible;

    // The font the label was given, its two fonts' source.
    LOGFONT m_logFont;
    // Which colours the caller set, as against the defaults.
    BOOL m_bLinkColorSet;
    BOOL m_bVisitedColorSet;
    BOOL m_bHoverColorSet;
    // The colours drawn now, for the scheme in force.
    COLORREF m_crShownLink;
    COLORREF m_crShownVisited;
    COLORREF m_crShownHover;
    COLORREF m_crShownFace;
    // The DPI the look was built for, and the room the last fit put around the text.
    int m_nDpi;
    int m_nFitRoom;
};
