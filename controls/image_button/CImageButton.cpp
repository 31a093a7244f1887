/*
 * An owner-drawn push button or check box with hot and idle colours, icons or masked bitmaps, a
 * hover state, a tooltip, repeating clicks and a link to open. Look setters such as SetImageLayout
 * store a value and invalidate the window on change; DrawItem then gathers the members into a
 * state, has a plan computed from it and paints that plan step by step. Mouse, focus and
 * activation handlers feed the hover state, which also drives the mouse capture. RebuildLook
 * refreshes what depends on DPI or colour scheme, at attachment and after size, font, theme and
 * setting changes.
 */
#include <pathpicker/controls/image_button/CImageButton.h>

#include <pathpicker/controls/image_button/CImageButtonAccessible.h>

#include <pathpicker/controls/image_button/ButtonModes.h>
#include <pathpicker/controls/image_button/HoverTracking.h>
#include <pathpicker/framework/GeometryConvert.h>
#include <pathpicker/framework/ShellTarget.h>
#include <pathpicker/framework/SystemLook.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <iterator>

using namespace pathpicker;

namespace
{
constexpr UINT kMeasureFlags = DT_WORDBREAK | DT_CENTER | DT_CALCRECT;
// The plan works with its own copies of these flags; a copy that differs from the Windows value
// stops the build here.
static_assert(imgbtn::kMeasureTextFlags == kMeasureFlags);
static_assert(imgbtn::kCaptionTextFlags == (DT_WORDBREAK | DT_CENTER));
static_assert(imgbtn::kItemSelected == ODS_SELECTED && imgbtn::kItemDisabled == ODS_DISABLED &&
              imgbtn::kItemFocus == ODS_FOCUS && imgbtn::kItemNoFocusRect == ODS_NOFOCUSRECT);
// The raised look's outer frame in the classic scheme.
constexpr COLORREF kFrameColour = RGB(0, 0, 0);
// A mask's set bits become this in the colour DC, so SRCAND keeps the face there.
constexpr COLORREF kMaskBackground = RGB(255, 255, 255);

// The DC's state, clipping among it, put back at the end of a scope.
class SavedClip
{
public:
    explicit SavedClip(HDC hdc) : m_hdc(hdc), m_nSaved(::SaveDC(hdc)) {}
    ~SavedClip()
    {
        // SaveDC returns 0 on failure, and then there is no level to go back to.
        if (m_nSaved)
            ::RestoreDC(m_hdc, m_nSaved);
    }
    SavedClip(const SavedClip&) = delete;
    SavedClip& operator=(const SavedClip&) = delete;

private:
    HDC m_hdc;
    int m_nSaved;
};

using LoadIconWithScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);

// comctl32 6 has it (Windows Vista and later); elsewhere LoadImage stretches the nearest size.
LoadIconWithScaleDownFn FindLoadIconWithScaleDown()
{
    const HMODULE hComCtl = ::GetModuleHandleW(L"comctl32.dll");
    if (!hComCtl)
        return nullptr;
    return reinterpret_cast<LoadIconWithScaleDownFn>(
        reinterpret_cast<void*>(::GetProcAddress(hComCtl, "LoadIconWithScaleDown")));
}

// The icon resource at its own size scaled to the DPI: at 96 DPI exactly the size the
// resource gives, as always; elsewhere the image the resource has for the larger size rather
// than the small one stretched.
HICON LoadIconForDpi(UINT nId, UINT nDpi)
{
    const HINSTANCE hModule = AfxGetResourceHandle();
    // A size of 0 by 0 without LR_DEFAULTSIZE asks for the resource's own size. MAKEINTRESOURCE
    // carries 16 bits, hence the mask on the id.
    const auto hNatural = static_cast<HICON>(
        ::LoadImage(hModule, MAKEINTRESOURCE(nId & 0xFFFF), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    if (!hNatural || nDpi == static_cast<UINT>(kBaseDpi))
        return hNatural;
    // The natural icon serves as the ruler and as the fallback: from here each failure returns it,
    // and it is destroyed only once the sized one exists.
    ICONINFO info{};
    if (!::GetIconInfo(hNatural, &info))
        return hNatural;
    CBitmap mask;
    mask.Attach(info.hbmMask);
    CBitmap colour;
    colour.Attach(info.hbmColor);
    const int dpi = static_cast<int>(nDpi);
    // The hotspot of an icon is its centre, so doubling it gives the size: 16 stands for 32
    // pixels.
    const int cx = ScaleToDpi(static_cast<int>(2 * info.xHotspot), dpi);
    const int cy = ScaleToDpi(static_cast<int>(2 * info.yHotspot), dpi);
    if (cx == static_cast<int>(2 * info.xHotspot) && cy == static_cast<int>(2 * info.yHotspot))
        return hNatural;
    HICON hSized = nullptr;
    // Looked up once, at the first icon that needs scaling; a null result is remembered too and
    // leads to LoadImage below.
    static const LoadIconWithScaleDownFn loadScaledDown = FindLoadIconWithScaleDown();
    if (!loadScaledDown ||
        FAILED(loadScaledDown(hModule, MAKEINTRESOURCEW(nId & 0xFFFF), cx, cy, &hSized)))
        hSized = static_cast<HICON>(::LoadImage(hModule, MAKEINTRESOURCE(nId & 0xFFFF), IMAGE_ICON,
                                                cx, cy, LR_DEFAULTCOLOR));
    if (!hSized)
        return hNatural;
    ::DestroyIcon(hNatural);
    return hSized;
}

// Repaint only on change.
template <class T> bool Assign(T& member, T value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

SIZE BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm{};
    if (!::GetObject(hBitmap, sizeof(bm), &bm))
        return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

// Monochrome mask with bit 1 where the image has the key colour; the image is
// blackened there, as the SRCAND/SRCPAINT pair requires.
HBITMAP BuildMask(HBITMAP hImage, COLORREF crKey, SIZE size)
{
    // The caller owns the returned mask; null means the bitmap could not be created and the image
    // is still unchanged.
    CBitmap mask;
    if (!mask.CreateBitmap(size.cx, size.cy, 1, 1, nullptr))
        return nullptr;
    CDC imageDC;
    imageDC.CreateCompatibleDC(nullptr);
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    {
        // The scopes end before the mask is detached, so neither bitmap is still selected in a
        // memory DC when it is handed on.
        const CDC::SelectScope imageSelected(imageDC, hImage);
        const CDC::SelectScope maskSelected(maskDC, mask);
        // Colour to mono: pixels of the background colour become 1.
        imageDC.SetBkColor(crKey);
        // This copy must come first: it reads the key colour that the second copy then wipes out
        // of the image.
        maskDC.BitBlt(0, 0, size.cx, size.cy, &imageDC, 0, 0, SRCCOPY);
        // Mono to colour: 1 becomes the background (white), 0 the text colour
        // (black); dest AND NOT source clears the image under the set bits.
        imageDC.SetBkColor(RGB(255, 255, 255));
        imageDC.SetTextColor(RGB(0, 0, 0));
        constexpr DWORD kDestAndNotSource = 0x00220326;
        // For a key pixel the mask gives white and the image becomes D AND NOT white, which is
        // black; elsewhere D AND NOT black leaves D as it was.
        imageDC.BitBlt(0, 0, size.cx, size.cy, &maskDC, 0, 0, kDestAndNotSource);
    }
    return static_cast<HBITMAP>(mask.Detach());
}
} // namespace

// Size and font changes share one handler, and setting, theme and DPI changes another that also
// repaints. BM_SETSTYLE is caught so the button stays owner-drawn.
BEGIN_MESSAGE_MAP(CImageButton, CButton)
ON_WM_CAPTURECHANGED()
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_SYSCOLORCHANGE()
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
ON_WM_ACTIVATE()
ON_WM_ENABLE()
ON_WM_CANCELMODE()
ON_WM_CTLCOLOR_REFLECT()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
ON_WM_GETDLGCODE()
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_SIZE, OnLayoutChange)
ON_MESSAGE(WM_SETFONT, OnLayoutChange)
ON_MESSAGE(WM_SETTINGCHANGE, OnSystemLookChange)
ON_MESSAGE(WM_THEMECHANGED, OnSystemLookChange)
ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnSystemLookChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CImageButton::CImageButton() = default;

CImageButton::~CImageButton()
{
    // The hover cursor belongs to the button from the moment it is set.
    if (m_hHoverCursor)
        ::DestroyCursor(m_hHoverCursor);
    if (m_wndTip.GetSafeHwnd())
        m_wndTip.DestroyWindow();
}

BOOL CImageButton::IsDefaultLook()
{
    return m_bDefaultLook;
}

DWORD CImageButton::ResetColors(BOOL bRepaint)
{
    // Clearing the flags first lets ApplySchemeColours overwrite both pairs, which it skips while
    // they count as set by the caller.
    m_bHotColorsSet = FALSE;
    m_bIdleColorsSet = FALSE;
    ApplySchemeColours();
    // Without a window, InvalidateRect(NULL) would repaint the whole desktop.
    Repaint(bRepaint != FALSE);
    return 0;
}

// Ends the hover for focus loss, deactivation, disabling and cancel mode. The hover code decides
// from the flat look and the present state; a screen reader is told only when the state really
// changes.
void CImageButton::LeaveHover()
{
    const imgbtn::HoverReaction r = imgbtn::OnHoverLeave({m_bFlatLook != FALSE, m_bHover != FALSE});
    if (Assign(m_bHover, r.hover ? TRUE : FALSE))
        CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_STATECHANGE);
    if (r.repaint)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CImageButton::Repaint(bool bRepaint)
{
    if (bRepaint && ::IsWindow(m_hWnd))
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CImageButton::PreSubclassWindow()
{
    // Read before BM_SETSTYLE changes the type: owner-draw is 0x0B, which has both the 0x01 and
    // 0x02 bits, so a later reading would switch on both modes.
    const auto style = static_cast<std::uint32_t>(::GetWindowLong(m_hWnd, GWL_STYLE));
    const imgbtn::ButtonModes modes = imgbtn::ModesFromStyle(style);
    if (modes.defaultLook)
        m_bDefaultLook = TRUE;
    if (modes.checkMode)
        m_bCheckMode = TRUE;
    m_bDialogDefault = imgbtn::IsDefaultPushType(style);
    ::SendMessage(m_hWnd, BM_SETSTYLE, modes.ownerDrawStyle, TRUE);
    CButton::PreSubclassWindow();
    RebuildLook();
}

void CImageButton::RebuildLook()
{
    if (!::IsWindow(m_hWnd))
        return;
    // The DPI and scheme come first because the colours, icons and tip width below are derived
    // from them.
    m_nDpi = WindowDpi(m_hWnd);
    m_scheme = ColourSchemeFor(m_hWnd);
    ApplySchemeColours();
    ReloadIconsForDpi(m_nDpi);
    if (m_wndTip.GetSafeHwnd())
        m_wndTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(imgbtn::kTipWidth, m_nDpi));
}

// In the classic scheme these are the system's button colours, as the button always had.
void CImageButton::ApplySchemeColours()
{
    const SystemColours system = CurrentSystemColours();
    const COLORREF face = RoleColour(ColourRole::Face, m_scheme, system);
    const COLORREF text = RoleColour(ColourRole::Text, m_scheme, system);
    // A pair chosen through SetHotColors or SetIdleColors stays as it is across scheme changes;
    // only pairs not set follow the scheme.
    if (!m_bHotColorsSet)
    {
        m_crHotFace = face;
        m_crHotText = text;
    }
    if (!m_bIdleColorsSet)
    {
        m_crIdleFace = face;
        m_crIdleText = text;
    }
}

void CImageButton::ReloadIconsForDpi(UINT nDpi)
{
    // Only icons loaded by id can be made again; icons given as handles leave the id at 0 and keep
    // their size. The DPI test keeps each WM_SIZE from loading them anew.
    if (m_nHotIconId == 0 || m_nIconDpi == nDpi)
        return;
    const HICON hHot = LoadIconForDpi(m_nHotIconId, nDpi);
    const HICON hIdle = m_nIdleIconId ? LoadIconForDpi(m_nIdleIconId, nDpi) : nullptr;
    if (!hHot)
    {
        // The icons of the old size stay rather than none.
        if (hIdle)
            ::DestroyIcon(hIdle);
        return;
    }
    // A failed replacement has destroyed the old icons, so the ids are dropped and no later DPI
    // change tries again.
    if (m_images.ReplaceIcons(hHot, hIdle))
        m_nIconDpi = nDpi;
    else
        m_nHotIconId = m_nIdleIconId = 0;
}

LRESULT CImageButton::OnLayoutChange(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    RebuildLook();
    return result;
}

// The system's own redraw after these reaches top-level windows only.
LRESULT CImageButton::OnSystemLookChange(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    RebuildLook();
    Repaint(true);
    return result;
}

// Last stop before the system button. It notes each button-up that passes, also one dispatched by
// a modal loop inside a notification, and RepeatLoopEnded reads that note to stop repeating.
LRESULT CImageButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The second press of a double click counts as a press of its own.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    else if (message == WM_LBUTTONUP)
        m_bRepeatButtonUpSeen = TRUE;
    return CButton::DefWindowProc(message, wParam, lParam);
}

void CImageButton::OnCaptureChanged(CWnd*)
{
    const imgbtn::HoverReaction r =
        imgbtn::OnHoverCaptureLost({m_bFlatLook != FALSE, m_bHover != FALSE});
    if (r.releaseCapture)
        ::ReleaseCapture();
    if (r.repaint)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    Default();
}

void CImageButton::OnKillFocus(CWnd*)
{
    Default();
    LeaveHover();
}

void CImageButton::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    imgbtn::MouseMove m;
    m.leftButtonHeld = (nFlags & MK_LBUTTON) != 0;
    m.buttonHasCapture = ::GetCapture() == m_hWnd;
    m.activeAndOwner = ::GetActiveWindow() != nullptr && GetOwner() != nullptr;
    m.over = imgbtn::PointerOver::NoWindow;
    // Under capture, moves arrive from outside the button too, so the message alone does not prove
    // that the pointer is over it. The window at that point is then looked up; otherwise NoWindow
    // is left in place.
    if (m.buttonHasCapture || !m.activeAndOwner)
    {
        POINT screen = point;
        ::ClientToScreen(m_hWnd, &screen);
        const HWND hUnder = ::WindowFromPoint(screen);
        if (hUnder == m_hWnd)
            m.over = imgbtn::PointerOver::Button;
        else if (hUnder)
            m.over = imgbtn::PointerOver::OtherWindow;
    }
    const imgbtn::HoverReaction r =
        imgbtn::OnHoverMouseMove({m_bFlatLook != FALSE, m_bHover != FALSE}, m);
    // The new state is stored before the capture is touched, because ReleaseCapture sends
    // WM_CAPTURECHANGED at once and OnCaptureChanged reads m_bHover.
    if (Assign(m_bHover, r.hover ? TRUE : FALSE))
        CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_STATECHANGE);
    if (r.takeCapture)
        ::SetCapture(m_hWnd);
    if (r.repaint)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (r.releaseCapture)
        ::ReleaseCapture();
}

void CImageButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    // The order matters: the scope takes the bitmap out of the DC, then the DC goes, then the
    // bitmap, which GDI would not delete while selected. With the DC gone, PaintBackdrop copies
    // the parent afresh at the next paint.
    m_selFaceCacheBitmap.reset();
    m_dcFaceCache.DeleteDC();
    m_bmpFaceCache.DeleteObject();
    RebuildLook();
    Repaint(true);
}

BOOL CImageButton::OnReflectedClick()
{
    if (m_bCheckMode)
    {
        m_bChecked = !m_bChecked;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_STATECHANGE);
    }
    else if (m_szLinkTarget[0] != '\0')
    {
        // The target lands inside its handler's quoted argument: one that could end that argument
        // or be read as an option is not opened.
        if (const auto handed = HandlerTarget(m_szLinkTarget, AfxIsLeadByte))
            ::ShellExecute(nullptr, _T("open"), handed->c_str(), nullptr, nullptr,
                           SW_SHOWMAXIMIZED);
    }
    // FALSE lets the reflected click go on to the parent, which still gets its BN_CLICKED.
    return FALSE;
}

void CImageButton::OnActivate(UINT nState, CWnd*, BOOL)
{
    Default();
    if (nState == WA_INACTIVE)
        LeaveHover();
}

void CImageButton::OnEnable(BOOL bEnable)
{
    Default();
    if (!bEnable)
        LeaveHover();
    CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_STATECHANGE);
}

void CImageButton::OnCancelMode()
{
    Default();
    LeaveHover();
}

HBRUSH CImageButton::CtlColor(CDC*, UINT)
{
    // A hollow brush keeps the system from filling the background, which DrawItem paints itself.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CImageButton::OnLButtonDown(UINT, CPoint)
{
    // The system button takes the press first, setting its pushed state, and the loop then runs
    // inside this handler until the release.
    Default();
    if (m_bRepeatClicks != TRUE)
        return;
    RunRepeatLoop();
}

// The dialog manager moves the default push button with BM_SETSTYLE; the
// system button would take the asked type and stop being owner-drawn.
LRESULT CImageButton::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    const auto requested = static_cast<std::uint32_t>(wParam);
    // The asked type is lost on the system button, so it is remembered here: 0x01 sets the flag
    // and 0x00 clears it, while the button gets 0x0B both times.
    if (Assign(m_bDialogDefault, imgbtn::IsDefaultPushType(requested) ? TRUE : FALSE))
        CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_STATECHANGE);
    // Not Default(), which would pass on the wParam as it came.
    return DefWindowProc(BM_SETSTYLE, imgbtn::OwnerDrawStyleFor(requested), lParam);
}

// An owner-drawn button answers DLGC_BUTTON alone, so Enter would go to the
// dialog's default id. The focused push button is the default, as the dialog
// manager makes it, also when the focus came by mouse or at start-up.
UINT CImageButton::OnGetDlgCode()
{
    const auto code = static_cast<std::uint32_t>(Default());
    const bool bDefault = m_bDialogDefault || ::GetFocus() == m_hWnd;
    return imgbtn::DialogCode(code, m_bCheckMode != FALSE, bDefault);
}

BOOL CImageButton::RepeatLoopEnded(HWND hWnd)
{
    MSG msg;
    if (::PeekMessage(&msg, hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
        return TRUE;
    // The button-up went elsewhere: a modal window ran its own loop during a
    // notification, or someone took the capture. Waiting on would hang.
    return m_bRepeatButtonUpSeen || ::GetCapture() != hWnd || !::IsWindowEnabled(hWnd);
}

void CImageButton::PauseUnlessReleased(HWND hWnd, DWORD nDelayMs)
{
    // As a Sleep, but a button-up cuts it short, so even an endless delay ends at the release.
    const DWORD start = ::GetTickCount();
    // A delay of 120 ms is waited out in slices of up to 50, 50 and 20 ms, with the release and
    // the capture checked before each.
    for (;;)
    {
        MSG msg;
        // PM_NOREMOVE leaves the button-up for RepeatLoopEnded, which decides on it.
        if (::PeekMessage(&msg, hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) ||
            ::GetCapture() != hWnd)
            return;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms. A delay of 0 returns here on the first round.
        const DWORD elapsed = ::GetTickCount() - start;
        if (nDelayMs != INFINITE && elapsed >= nDelayMs)
            return;
        // In slices, so a capture taken away meanwhile is seen too.
        const DWORD left = nDelayMs == INFINITE ? INFINITE : nDelayMs - elapsed;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 50 ? left : 50, QS_MOUSEBUTTON);
    }
}

void CImageButton::RunRepeatLoop()
{
    // Kept in a local because a click handler may destroy the button, and the object with it;
    // after that no member may be read.
    const HWND hWnd = m_hWnd;
    const int nId = ::GetDlgCtrlID(hWnd);
    const HWND hParent = ::GetParent(hWnd);
    const WPARAM wClick = MAKEWPARAM(nId, BN_CLICKED);
    ::SetCapture(hWnd);
    m_bRepeatButtonUpSeen = FALSE;
    MSG msg;
    if (!::PeekMessage(&msg, hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
    {
        int nPasses = 0;
        BOOL bEnded = FALSE;
        while (!bEnded)
        {
            ::SendMessage(hParent, WM_COMMAND, wClick, reinterpret_cast<LPARAM>(hWnd));
            ++nPasses;
            // Each notification can run arbitrary parent code, so the window is tested before a
            // member is used again.
            if (!::IsWindow(hWnd))
                return;
            PauseUnlessReleased(hWnd, m_nRepeatDelayMs);
            bEnded = RepeatLoopEnded(hWnd);
        }
        // An odd count is made even: three passes bring a fourth notification, two bring none.
        if (imgbtn::RepeatNotifications(nPasses) > nPasses)
            ::SendMessage(hParent, WM_COMMAND, wClick, reinterpret_cast<LPARAM>(hWnd));
        if (!::IsWindow(hWnd))
            return;
    }
    ::ReleaseCapture();
    ::SendMessage(hWnd, WM_LBUTTONUP, 0, 0);
    // A move at the real cursor position, with no button held, lets OnMouseMove settle the hover
    // after the loop.
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(hWnd, &pt);
    ::SendMessage(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

DWORD CImageButton::SetHotColors(COLORREF crFace, COLORREF crText, BOOL bRepaint)
{
    // Set even for equal colours, so a later scheme change leaves them alone.
    m_bHotColorsSet = TRUE;
    // The single | evaluates both sides; with || a changed face would leave the text colour
    // unassigned.
    const bool bChanged = Assign(m_crHotFace, crFace) | Assign(m_crHotText, crText);
    Repaint(bChanged && bRepaint);
    return 0;
}

DWORD CImageButton::SetIdleColors(COLORREF crFace, COLORREF crText, BOOL bRepaint)
{
    m_bIdleColorsSet = TRUE;
    const bool bChanged = Assign(m_crIdleFace, crFace) | Assign(m_crIdleText, crText);
    Repaint(bChanged && bRepaint);
    return 0;
}

DWORD CImageButton::SetImageLayout(int nLayout, BOOL bRepaint)
{
    // Assign stands left of && so the value is stored even when no repaint is wanted; the flat and
    // transparent setters below rely on the same order.
    Repaint(Assign(m_nImageLayout, nLayout) && bRepaint);
    return 0;
}

DWORD CImageButton::SetFlatLook(BOOL bFlatLook, BOOL bRepaint)
{
    const bool bChanged = Assign(m_bFlatLook, bFlatLook);
    // The hover state belongs to the flat look alone.
    if (!m_bFlatLook && m_bHover)
    {
        // Cleared before the capture goes, since ReleaseCapture calls OnCaptureChanged at once and
        // that reads the hover.
        m_bHover = FALSE;
        if (m_hWnd && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    Repaint(bChanged && bRepaint);
    return 0;
}

DWORD CImageButton::SetFlatBorder(BOOL bFlatBorder, BOOL bRepaint)
{
    Repaint(Assign(m_bFlatBorder, bFlatBorder) && bRepaint);
    return 0;
}

DWORD CImageButton::SetFlatFocusMark(BOOL bFlatFocusMark, BOOL bRepaint)
{
    Repaint(Assign(m_bFlatFocusMark, bFlatFocusMark) && bRepaint);
    return 0;
}

DWORD CImageButton::SetTransparentFace(BOOL bTransparentFace, BOOL bRepaint)
{
    Repaint(Assign(m_bTransparentFace, bTransparentFace) && bRepaint);
    return 0;
}

DWORD CImageButton::SetRepeatClicks(BOOL bRepeatClicks, DWORD nDelayMs)
{
    m_bRepeatClicks = bRepeatClicks;
    m_nRepeatDelayMs = nDelayMs;
    return 0;
}

DWORD CImageButton::SetHoverCursor(HCURSOR hCursor)
{
    // Setting the same cursor again must not destroy it.
    if (m_hHoverCursor && m_hHoverCursor != hCursor)
        ::DestroyCursor(m_hHoverCursor);
    m_hHoverCursor = hCursor;
    return 0;
}

DWORD CImageButton::SetHoverCursor(UINT nCursorId)
{
    // Loaded without LR_SHARED, so the cursor is the button's own to destroy.
    const HCURSOR hCursor = static_cast<HCURSOR>(::LoadImage(AfxGetResourceHandle(),
                                                             MAKEINTRESOURCE(nCursorId & 0xFFFF),
                                                             IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR));
    if (!hCursor)
        return 1;
    return SetHoverCursor(hCursor);
}

DWORD CImageButton::SetLinkTarget(LPCTSTR lpszTarget)
{
    LPCTSTR text = lpszTarget ? lpszTarget : _T("");
    const std::size_t n = std::char_traits<TCHAR>::length(text);
    // The terminator needs a place too, so a text as long as the buffer is refused and the old
    // target kept.
    if (n >= std::size(m_szLinkTarget))
        return 1;
    // The zero fill supplies the terminator that copy_n does not write.
    std::fill(std::begin(m_szLinkTarget), std::end(m_szLinkTarget), TCHAR{});
    std::copy_n(text, n, m_szLinkTarget);
    return 0;
}

DWORD CImageButton::SetChecked(BOOL bChecked, BOOL bRepaint)
{
    const bool bChanged = Assign(m_bChecked, bChecked ? TRUE : FALSE);
    Repaint(bChanged && bRepaint);
    if (bChanged)
        CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_STATECHANGE);
    return 0;
}

void CImageButton::ReleaseImages(BOOL bDestroy)
{
    // Without the ids a later DPI change cannot bring released icons back. With bDestroy FALSE the
    // handles are let go undestroyed and are no longer the button's to free.
    m_nHotIconId = m_nIdleIconId = 0;
    if (bDestroy)
        m_images.DestroyAll();
    else
        m_images.Forget();
}

DWORD CImageButton::SetIcons(UINT nHotIconId, UINT nIdleIconId)
{
    // Before the button has a window the icons are made for the base DPI; RebuildLook makes them
    // again at attachment if the window's DPI differs.
    const UINT nDpi = ::IsWindow(m_hWnd) ? WindowDpi(m_hWnd) : kBaseDpi;
    const HICON hHot = LoadIconForDpi(nHotIconId, nDpi);
    const HICON hIdle = LoadIconForDpi(nIdleIconId, nDpi);
    // Without a first icon the handle form keeps no second one: it was ours.
    if (!hHot && hIdle)
        ::DestroyIcon(hIdle);
    const DWORD result = StoreIcons(hHot, hIdle);
    // StoreIcons has just cleared the ids, so they are recorded after it. An idle icon that did
    // not load gets 0, so it is not tried again at another DPI.
    if (result == 0 && hHot)
    {
        m_nHotIconId = nHotIconId;
        m_nIdleIconId = hIdle ? nIdleIconId : 0;
        m_nIconDpi = nDpi;
    }
    return result;
}

DWORD CImageButton::SetIcons(HICON hHotIcon, HICON hIdleIcon)
{
    return StoreIcons(hHotIcon, hIdleIcon);
}

DWORD CImageButton::StoreIcons(HICON hHotIcon, HICON hIdleIcon)
{
    m_nHotIconId = m_nIdleIconId = 0;
    if (!m_images.TakeIcons(hHotIcon, hIdleIcon))
        return 1;
    if (::IsWindow(m_hWnd))
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

DWORD CImageButton::SetMaskedBitmaps(HBITMAP hHotBitmap, HBITMAP hHotMask, HBITMAP hIdleBitmap,
                                     HBITMAP hIdleMask)
{
    m_images.TakeBitmaps(hHotBitmap, hHotMask, hIdleBitmap, hIdleMask);
    Repaint(true);
    return 0;
}

DWORD CImageButton::SetBitmaps(HBITMAP hHotBitmap, COLORREF crHotKey, HBITMAP hIdleBitmap,
                               COLORREF crIdleKey)
{
    const HBITMAP images[2] = {hHotBitmap, hIdleBitmap};
    const COLORREF keys[2] = {crHotKey, crIdleKey};
    // Held in objects until both are built, so a failure on the second image frees the first mask.
    CBitmap masks[2];
    for (int i = 0; i < 2; ++i)
    {
        if (!images[i])
            continue;
        const SIZE size = BitmapSize(images[i]);
        if (size.cx <= 0 || !masks[i].Attach(BuildMask(images[i], keys[i], size)))
        {
            // Without their masks the images are half pairs: taken, and so destroyed.
            m_images.TakeBitmaps(images[0], nullptr, images[1], nullptr);
            Repaint(true);
            return 1;
        }
    }
    const auto hHotMask = static_cast<HBITMAP>(masks[0].Detach());
    const auto hIdleMask = static_cast<HBITMAP>(masks[1].Detach());
    return SetMaskedBitmaps(images[0], hHotMask, images[1], hIdleMask);
}

void CImageButton::CreateTip()
{
    // A tooltip made before the button has a window would have no owner and a tool for no
    // window; it is made once the button is attached.
    if (m_wndTip.GetSafeHwnd() || !::IsWindow(m_hWnd))
        return;
    m_wndTip.Create(this, 0);
    if (!m_wndTip.GetSafeHwnd())
        return;
    m_wndTip.SendMessage(TTM_ACTIVATE, FALSE, 0);
    m_wndTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(imgbtn::kTipWidth, m_nDpi));
    // A text given before the button had a window.
    if (!m_strTipText.IsEmpty())
        ApplyTipText();
}

// FALSE when there is a text and no tool could be made to show it.
BOOL CImageButton::ApplyTipText()
{
    const BOOL bHasText = !m_strTipText.IsEmpty();
    if (bHasText)
    {
        // The tool is added once and kept, even while the text is empty; later texts only replace
        // its wording.
        if (m_bTipHasTool)
            m_wndTip.UpdateTipText(m_strTipText, this);
        else
            m_bTipHasTool = m_wndTip.AddTool(this, m_strTipText);
    }
    m_wndTip.Activate(bHasText && m_bTipHasTool);
    return !bHasText || m_bTipHasTool;
}

DWORD CImageButton::SetTooltipText(LPCTSTR lpszText)
{
    m_strTipText = lpszText ? lpszText : _T("");
    CreateTip();
    // Without a window the text is just kept for CreateTip and this counts as success; with one, a
    // missing tip is a failure.
    if (!m_wndTip.GetSafeHwnd())
        return ::IsWindow(m_hWnd) ? 1 : 0;
    return ApplyTipText() ? 0 : 1;
}

BOOL CImageButton::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg)
        return FALSE;
    CreateTip();
    if (m_wndTip.GetSafeHwnd())
        m_wndTip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    return CButton::PreTranslateMessage(pMsg);
}

BOOL CImageButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hHoverCursor)
    {
        ::SetCursor(m_hHoverCursor);
        // TRUE ends the handling, so the default arrow is not put back.
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

// Copies the members and the draw request into a plain value, so the plan is computed without
// touching the window. Icons and bitmaps go through the same lambda; only the test for a present
// handle differs.
imgbtn::FaceState CImageButton::CurrentDrawState(const DRAWITEMSTRUCT& dis, BOOL bHasCaption) const
{
    imgbtn::FaceState s;
    s.flatLook = m_bFlatLook != FALSE;
    s.flatBorder = m_bFlatBorder != FALSE;
    s.flatFocusMark = m_bFlatFocusMark != FALSE;
    s.transparentFace = m_bTransparentFace != FALSE;
    s.defaultLook = m_bDefaultLook != FALSE;
    s.checkMode = m_bCheckMode != FALSE;
    s.checked = m_bChecked != FALSE;
    s.hover = m_bHover != FALSE;
    s.layout = m_nImageLayout;
    s.itemState = dis.itemState;
    s.item = ToRect(dis.rcItem);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    s.clientRight = client.right;
    s.hasCaption = bHasCaption != FALSE;
    const auto pair = [](const auto& slots, auto present)
    {
        imgbtn::ImagePair p;
        p.hasHot = present(slots[0]);
        p.hasIdle = present(slots[1]);
        p.hot = {static_cast<int>(slots[0].dwWidth), static_cast<int>(slots[0].dwHeight)};
        p.idle = {static_cast<int>(slots[1].dwWidth), static_cast<int>(slots[1].dwHeight)};
        return p;
    };
    s.icons = pair(m_aIcons, [](const IconSlot& slot) { return slot.hIcon != nullptr; });
    s.bitmaps = pair(m_aBitmaps, [](const BitmapSlot& slot) { return slot.hImage != nullptr; });
    s.dpi = static_cast<int>(m_nDpi);
    s.scheme = m_scheme;
    return s;
}

COLORREF CImageButton::EdgeColour(imgbtn::EdgeInk ink) const
{
    switch (ink)
    {
    case imgbtn::EdgeInk::Frame:
        // Black on the classic face; the scheme's text colour where the face may be black.
        return m_scheme == ColourScheme::Classic
                   ? kFrameColour
                   : RoleColour(ColourRole::Text, m_scheme, CurrentSystemColours());
    case imgbtn::EdgeInk::Highlight:
        return ::GetSysColor(COLOR_BTNHIGHLIGHT);
    case imgbtn::EdgeInk::Light:
        return ::GetSysColor(COLOR_3DLIGHT);
    case imgbtn::EdgeInk::DarkShadow:
        return ::GetSysColor(COLOR_3DDKSHADOW);
    case imgbtn::EdgeInk::Shadow:
        return ::GetSysColor(COLOR_BTNSHADOW);
    }
    return ::GetSysColor(COLOR_BTNSHADOW);
}

COLORREF CImageButton::TextColour(imgbtn::TextInk ink) const
{
    switch (ink)
    {
    case imgbtn::TextInk::Idle:
        return m_crIdleText;
    case imgbtn::TextInk::Hot:
        return m_crHotText;
    case imgbtn::TextInk::EmbossLight:
        return ::GetSysColor(COLOR_BTNHIGHLIGHT);
    case imgbtn::TextInk::EmbossShadow:
        return ::GetSysColor(COLOR_BTNSHADOW);
    case imgbtn::TextInk::Disabled:
        return RoleColour(ColourRole::DisabledText, m_scheme, CurrentSystemColours());
    }
    return m_crIdleText;
}

void CImageButton::FillBands(CDC* pDC, const std::vector<imgbtn::EdgeBand>& bands)
{
    for (const imgbtn::EdgeBand& band : bands)
    {
        CBrush brush(EdgeColour(band.ink));
        pDC->FillRect(ToCRect(band.rect), &brush);
    }
}

// Plans the whole face first, then paints from back to front: frame, backdrop or face, edge,
// images, caption and focus rings. Each layer may cover the one before, so the order of the blocks
// must stay.
void CImageButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || !lpDrawItemStruct->hDC)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CString text;
    GetWindowText(text);
    const imgbtn::FacePlan plan =
        imgbtn::PlanFace(CurrentDrawState(*lpDrawItemStruct, !text.IsEmpty()),
                         [&](const Rect& box)
                         {
                             // DT_CALCRECT draws nothing and only adjusts the box, so the plan
                             // gets the wrapped caption's size in the font of this DC.
                             CRect measured = ToCRect(box);
                             pDC->DrawText(text, &measured, kMeasureFlags);
                             return ToRect(measured);
                         });
    // The hooks read the state of this paint.
    m_bPushed = plan.pushed ? TRUE : FALSE;
    m_bHasFocus = lpDrawItemStruct->itemState & ODS_FOCUS;
    m_bGrayed = lpDrawItemStruct->itemState & ODS_DISABLED;

    pDC->SetBkMode(TRANSPARENT);
    FillBands(pDC, plan.frame);
    CRect item = ToCRect(plan.inner);
    if (plan.backdrop)
        PaintBackdrop(pDC);
    else
        PaintFace(pDC, &item);
    if (plan.edge == imgbtn::EdgeKind::Hook)
        PaintEdge(pDC, &item);
    else if (plan.edge == imgbtn::EdgeKind::Bands)
        FillBands(pDC, plan.edgeBands);

    if (plan.icon.draw || plan.bitmap.draw)
    {
        // Where the focus mark found no room beside an image, the image leaves it the face.
        const SavedClip clip(pDC->GetSafeHdc());
        // The excluded bands would also hide text and focus marks, so the clipping is undone at
        // the end of this block.
        for (const Rect& band : plan.clipBands)
            ::ExcludeClipRect(pDC->GetSafeHdc(), band.left, band.top, band.right, band.bottom);
        if (plan.icon.draw)
            PaintIcon(pDC, plan.icon, plan.disabled);
        if (plan.bitmap.draw)
        {
            pDC->SetBkColor(kMaskBackground);
            PaintBitmap(pDC, plan.bitmap);
        }
    }

    if (!plan.caption.empty())
    {
        pDC->SetBkMode(TRANSPARENT);
        if (!plan.disabled)
            pDC->SetBkColor(plan.hot ? m_crHotFace : m_crIdleFace);
        for (const imgbtn::TextPass& pass : plan.caption)
        {
            CRect rect = ToCRect(pass.rect);
            pDC->SetTextColor(TextColour(pass.ink));
            pDC->DrawText(text, &rect, plan.textFlags);
        }
    }

    for (const Rect& ring : plan.focusRings)
    {
        // DrawFocusRect inverts pixels, so painting a ring twice would remove it.
        const CRect mark = ToCRect(ring);
        pDC->DrawFocusRect(&mark);
    }
}

DWORD CImageButton::PaintFace(CDC* pDC, CRect* pRect)
{
    if (!pDC || !pRect)
        return 0;
    CBrush brush((m_bHover || m_bPushed) ? m_crHotFace : m_crIdleFace);
    pDC->FillRect(pRect, &brush);
    return 0;
}

DWORD CImageButton::PaintEdge(CDC* pDC, CRect* pRect)
{
    if (!pDC || !pRect)
        return 0;
    FillBands(pDC,
              imgbtn::FlatBorder(ToRect(*pRect), m_bPushed != FALSE, static_cast<int>(m_nDpi)));
    return 0;
}

void CImageButton::PaintIcon(CDC* pDC, const imgbtn::ImagePlan& plan, bool bGrayed)
{
    const IconSlot& slot = m_aIcons[plan.record];
    const CRect image = ToCRect(plan.rect);
    // DST_ICON makes DrawState read the handle from its lParam; DSS_DISABLED gives the greyed form
    // without a second icon.
    const UINT flags = DST_ICON | (bGrayed ? DSS_DISABLED : 0);
    ::DrawState(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(slot.hIcon), 0,
                image.left, image.top, image.Width(), image.Height(), flags);
}

void CImageButton::PaintBitmap(CDC* pDC, const imgbtn::ImagePlan& plan)
{
    const BitmapSlot& slot = m_aBitmaps[plan.record];
    const int cx = static_cast<int>(slot.dwWidth);
    const int cy = static_cast<int>(slot.dwHeight);
    CDC imageDC;
    imageDC.CreateCompatibleDC(pDC);
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    const CDC::SelectScope imageSelected(imageDC, slot.hImage);
    const CDC::SelectScope maskSelected(maskDC, slot.hMask);
    // A set mask bit is white, so AND keeps the face, and the image is black there, so OR keeps it
    // too. Under a clear bit, with black as the text colour, AND leaves black and OR puts the
    // image in.
    pDC->BitBlt(plan.rect.left, plan.rect.top, cx, cy, &maskDC, 0, 0, SRCAND);
    pDC->BitBlt(plan.rect.left, plan.rect.top, cx, cy, &imageDC, 0, 0, SRCPAINT);
}

void CImageButton::PaintBackdrop(CDC* pDC)
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    CClientDC parentDC(pParent);
    CRect client;
    GetClientRect(&client);
    CRect window;
    GetWindowRect(&window);
    pParent->ScreenToClient(&window);
    const int w = client.Width();
    const int h = client.Height();
    // The parent's pixels are copied once and reused for later paints, until OnSysColorChange
    // drops the copy. After the first paint the same area of the parent's DC can hold the button's
    // own drawing.
    if (!m_dcFaceCache.GetSafeHdc())
    {
        m_bmpFaceCache.DeleteObject();
        m_dcFaceCache.CreateCompatibleDC(&parentDC);
        // Made from the parent DC, because a new memory DC holds a one-pixel monochrome bitmap and
        // would make the cache monochrome.
        m_bmpFaceCache.CreateCompatibleBitmap(&parentDC, w, h);
        m_selFaceCacheBitmap.emplace(m_dcFaceCache, m_bmpFaceCache);
        m_dcFaceCache.BitBlt(0, 0, w, h, &parentDC, window.left, window.top, SRCCOPY);
    }
    pDC->BitBlt(0, 0, w, h, &m_dcFaceCache, 0, 0, SRCCOPY);
}

LRESULT CImageButton::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (const LRESULT result = CWndAccessible::AnswerGetObject(
            m_pAccessible, wParam, lParam, [this] { return CImageButtonAccessible::Create(this); }))
        return result;
    return Default();
}

LRESULT CImageButton::OnSetText(WPARAM, LPARAM)
{
    // The text is stored first, so a reader that asks on the notification gets the new name.
    const LRESULT result = Default();
    CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_NAMECHANGE);
    return result;
}

void CImageButton::OnDestroy()
{
    // Released while the window still exists, before the base class handles the destruction.
    m_pAccessible.reset();
    CButton::OnDestroy();
}
