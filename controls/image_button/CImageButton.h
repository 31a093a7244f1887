#pragma once

#include <pathpicker/controls/image_button/ButtonFacePlan.h>
#include <pathpicker/controls/image_button/CButtonImages.h>
#include <pathpicker/controls/image_button/ImagePlacement.h>
#include <pathpicker/framework/Afx.h>
#include <pathpicker/framework/CWndAccessible.h>

#include <optional>
#include <vector>

class CImageButton : public CButton
{
public:
    using enum pathpicker::imgbtn::ImageLayout;
    static constexpr int kLinkTargetSize = 260;
    static constexpr DWORD kRepeatDelayMs = 100;

    CImageButton();
    ~CImageButton() override;

    BOOL IsDefaultLook();
    // Without a window nothing is repainted, whatever bRepaint says.
    DWORD ResetColors(BOOL bRepaint);
    void LeaveHover();

    // Ids that name no icon leave the button without icons and return 0.
    DWORD SetIcons(UINT nHotIconId, UINT nIdleIconId);
    // The button takes over the icons it stores and destroys them when they are replaced and
    // when it goes. Without a first icon none is stored, so the second stays the caller's. A
    // handle that names no icon returns 1 and leaves no icons: a first icon already stored is
    // destroyed, a second one not yet stored stays the caller's. One handle given twice, or
    // given again while held, is kept and destroyed once.
    DWORD SetIcons(HICON hHotIcon, HICON hIdleIcon);
    void ReleaseImages(BOOL bDestroy);
    void CreateTip();

    DWORD SetHotColors(COLORREF crFace, COLORREF crText, BOOL bRepaint = TRUE);
    DWORD SetIdleColors(COLORREF crFace, COLORREF crText, BOOL bRepaint = TRUE);
    // A layout other than the three draws the image at the item's corner, with no caption
    // room made for it.
    DWORD SetImageLayout(int nLayout, BOOL bRepaint = TRUE);
    DWORD SetFlatLook(BOOL bFlatLook, BOOL bRepaint = TRUE);
    DWORD SetFlatBorder(BOOL bFlatBorder, BOOL bRepaint = TRUE);
    DWORD SetFlatFocusMark(BOOL bFlatFocusMark, BOOL bRepaint = TRUE);
    DWORD SetTransparentFace(BOOL bTransparentFace, BOOL bRepaint = TRUE);
    // A delay of 0 repeats as fast as messages allow; any delay ends at the button-up.
    DWORD SetRepeatClicks(BOOL bRepeatClicks, DWORD nDelayMs = kRepeatDelayMs);
    // The button takes over the cursor and destroys it; NULL restores the class cursor.
    DWORD SetHoverCursor(HCURSOR hCursor);
    // Returns 1 when the id names no cursor in the resources, and keeps the cursor it had.
    DWORD SetHoverCursor(UINT nCursorId);
    // Returns 1 and keeps the old target when the text does not fit (260 characters or more);
    // NULL or empty text clears the target. A click opens it through the shell with the
    // double quotes of a URL and the backslashes that end it percent-encoded; a target that
    // starts with '-', or is no URL and holds a double quote, is kept but not opened.
    DWORD SetLinkTarget(LPCTSTR lpszTarget);
    // Any non-zero value is stored as TRUE.
    DWORD SetChecked(BOOL bChecked, BOOL bRepaint = TRUE);
    BOOL GetChecked() const { return m_bChecked; }
    // Takes over the images; pixels of the key colour become the transparent
    // part (the mask is built and the image blackened there). Either may be NULL;
    // one bitmap may serve both states. A handle that names no bitmap returns 1
    // and leaves no bitmaps.
    DWORD SetBitmaps(HBITMAP hHotBitmap, COLORREF crHotKey, HBITMAP hIdleBitmap,
                     COLORREF crIdleKey);
    // Takes over images and masks; mask bits 1 let the face show through and
    // the image must be black there. A pair lacking its image or its mask is
    // not taken; an idle pair alone becomes the one shown in every state.
    DWORD SetMaskedBitmaps(HBITMAP hHotBitmap, HBITMAP hHotMask, HBITMAP hIdleBitmap,
                           HBITMAP hIdleMask);
    // An empty or NULL text deactivates the tip; text of any length is taken. Before the
    // window exists no tooltip is made: the text is kept, 0 is returned, and the tooltip made
    // by the first relayed message shows it. Returns 1 when the tooltip or its tool cannot be
    // made for a window.
    DWORD SetTooltipText(LPCTSTR lpszText);

    // Draws nothing for a null request or one without a DC; an empty, inverted or huge item
    // rectangle and unknown state bits are drawn within the DC's clipping.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Both draw nothing and return 0 without a DC or a rectangle.
    virtual DWORD PaintFace(CDC* pDC, CRect* pRect);
    virtual DWORD PaintEdge(CDC* pDC, CRect* pRect);

    // A null message is passed on to the base, which does not consume it; no tooltip is made
    // for it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Builds what the button draws from what it was asked for, for the window's DPI and colour
    // scheme now: at subclassing, when its size, font, DPI or the system's look changes. A
    // derived class that builds more (faces) overrides it and calls the base.
    virtual void RebuildLook();

    void PreSubclassWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void PaintBackdrop(CDC* pDC);
    // The button's settings and state, and what the request asks for, as one value.
    pathpicker::imgbtn::FaceState CurrentDrawState(const DRAWITEMSTRUCT& dis,
                                                   BOOL bHasCaption) const;
    COLORREF EdgeColour(pathpicker::imgbtn::EdgeInk ink) const;
    COLORREF TextColour(pathpicker::imgbtn::TextInk ink) const;
    void FillBands(CDC* pDC, const std::vector<pathpicker::imgbtn::EdgeBand>& bands);
    void PaintIcon(CDC* pDC, const pathpicker::imgbtn::ImagePlan& plan, bool bGrayed);
    void PaintBitmap(CDC* pDC, const pathpicker::imgbtn::ImagePlan& plan);

    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKillFocus(CWnd* pNewWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnSysColorChange();
    BOOL OnReflectedClick();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnEnable(BOOL bEnable);
    void OnCancelMode();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    UINT OnGetDlgCode();
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayoutChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSystemLookChange(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    BOOL m_bTransparentFace = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bPushed = FALSE;
    UINT m_bHasFocus = 0;
    UINT m_bGrayed = 0;
    COLORREF m_crHotFace = ::GetSysColor(COLOR_BTNFACE);
    COLORREF m_crHotText = ::GetSysColor(COLOR_BTNTEXT);
    COLORREF m_crIdleFace = ::GetSysColor(COLOR_BTNFACE);
    COLORREF m_crIdleText = ::GetSysColor(COLOR_BTNTEXT);
    int m_nImageLayout = LayoutImageLeft;
    BOOL m_bFlatBorder = TRUE;
    BOOL m_bFlatLook = TRUE;
    BOOL m_bFlatFocusMark = FALSE;
    BOOL m_bRepeatClicks = FALSE;
    DWORD m_nRepeatDelayMs = kRepeatDelayMs;
    HCURSOR m_hHoverCursor = nullptr;
    CToolTipCtrl m_wndTip;
    CButtonImages m_images;
    // The records as the images hold them, read-only.
    const IconSlot (&m_aIcons)[2] = m_images.Icons();
    const BitmapSlot (&m_aBitmaps)[2] = m_images.Bitmaps();
    // In this order, so the bitmap is selected out before the DC goes, and the DC goes before
    // the bitmap it held.
    CBitmap m_bmpFaceCache;
    CDC m_dcFaceCache;
    std::optional<CDC::SelectScope> m_selFaceCacheBitmap;
    // What the look was last built for.
    UINT m_nDpi = pathpicker::kBaseDpi;
    pathpicker::ColourScheme m_scheme = pathpicker::ColourScheme::Classic;
    // Colours the caller set are kept; the others follow the scheme.
    BOOL m_bHotColorsSet = FALSE;
    BOOL m_bIdleColorsSet = FALSE;
    // Icons given by resource id, loaded again at the size for another DPI; 0 when the icons
    // were given by handle or there are none.
    UINT m_nHotIconId = 0;
    UINT m_nIdleIconId = 0;
    UINT m_nIconDpi = pathpicker::kBaseDpi;
    BOOL m_bDefaultLook = FALSE;
    BOOL m_bCheckMode = FALSE;
    BOOL m_bChecked = FALSE;
    TCHAR m_szLinkTarget[kLinkTargetSize] = {};

    DECLARE_MESSAGE_MAP()

private:
    friend class CImageButtonAccessible;

    void Repaint(bool bRepaint);
    void ApplySchemeColours();
    DWORD StoreIcons(HICON hHotIcon, HICON hIdleIcon);
    void ReloadIconsForDpi(UINT nDpi);
    void PauseUnlessReleased(HWND hWnd, DWORD nDelayMs);
    void RunRepeatLoop();
    BOOL RepeatLoopEnded(HWND hWnd);
    BOOL ApplyTipText();
    BOOL m_bRepeatButtonUpSeen = FALSE;
    BOOL m_bTipHasTool = FALSE;
    CString m_strTipText;
    // The dialog manager's default push button, which Enter presses. Unlike
    // m_bDefaultLook it follows BM_SETSTYLE, and the look does not change.
    BOOL m_bDialogDefault = FALSE;
    CWndAccessible::Ptr m_pAccessible;
};
