// plain-demo.exe: what the demo's start and painting ask of the system, written in plain
// Win32 with no class-library layer: the same template, fonts, icons, cursors, the same six
// tooltips made at the same moments (each label's as it is attached, each button's on its
// first message), the faces made by the shaded button's own rules, and the same owner-drawn
// painting. The demo against this program is what the layer costs.
//   plain-demo.exe probe: times the start's steps as init_probe times the demo's and prints
//   them as name=milliseconds pairs on one line.
#include "app/resource.h"
#include "bench/startup/ProbeLine.h"
#include "bench/startup/Stopwatch.h"
#include <pathpicker/controls/shaded_button/ShadeFace.h>

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tchar.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

using namespace pathpicker;

// The demo imports these for its commands and its accessible objects: the loader maps and
// starts the same DLLs and binds the same entries here. Its picker calls the wide dialogs in
// both character forms; the links and their registry reads follow the build's form.
extern const void* const kCommandImports[];
// The extern declaration above gives this const array external linkage; without it the array would
// be local to the file and, as nothing here reads it, could be dropped together with the imports
// it asks for.
const void* const kCommandImports[] = {reinterpret_cast<const void*>(&GetOpenFileNameW),
                                       reinterpret_cast<const void*>(&GetSaveFileNameW),
                                       reinterpret_cast<const void*>(&SHBrowseForFolderW),
                                       reinterpret_cast<const void*>(&SHGetPathFromIDListW),
                                       reinterpret_cast<const void*>(&ShellExecute),
                                       reinterpret_cast<const void*>(&RegOpenKeyEx),
                                       reinterpret_cast<const void*>(&CoInitializeEx),
                                       reinterpret_cast<const void*>(&CreateStdAccessibleObject),
                                       reinterpret_cast<const void*>(&SysFreeString)};

namespace
{
// The build's character form, as the demo's text is.
using Text = std::basic_string<TCHAR>;

// In the WM_APP range because dialogs already use WM_USER values themselves: WM_USER + 1 is
// DM_SETDEFID.
constexpr UINT kProbeMessage = WM_APP + 1;
constexpr int kRepaints = 25;

// The freeing function is part of the type, so the deleter holds no state. DeleteObject takes the
// general HGDIOBJ, to which an HFONT converts.
template <class Handle, BOOL(WINAPI* Free)(Handle)> struct Release
{
    void operator()(Handle h) const { Free(h); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, Release<HGDIOBJ, DeleteObject>>;
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, Release<HICON, DestroyIcon>>;

// Subclass puts this object's address in the window's user data, so it must stay where it is for
// as long as the window lives; Demo's array holds it in place.
struct Button
{
    Button(int nId, UINT nIconId) : id(nId), iconId(nIconId) {}

    int id;
    UINT iconId;
    HWND hwnd = nullptr;
    WNDPROC original = nullptr;
    // Null until RelayToTips sees the button's first message. The system destroys the tooltip with
    // the dialog that owns it, so nothing here does.
    HWND hTip = nullptr;
    Icon icon;
    // Taken from the icon's hotspot in DecorateButton; DrawButton places both the icon and the
    // caption by it.
    SIZE iconSize{};
    shade::DibBlock face;
    shade::DibBlock hotFace;
    // Goes together with the mouse capture: ButtonProc sets it as it takes the capture and clears
    // it when the capture goes elsewhere.
    bool hot = false;
};

struct Label
{
    Label(int nId, const TCHAR* pszTarget) : id(nId), target(pszTarget) {}

    int id;
    // Only the pointer is kept, so the text must outlive the label; the two labels are given
    // string literals.
    const TCHAR* target;
    HWND hwnd = nullptr;
    WNDPROC original = nullptr;
    HWND hTip = nullptr;
    // The window's own text at first, then the target once DecorateLabel has run. LabelTool hands
    // out a pointer into it.
    Text url;
    Font plain;
    // The label's window draws with this font but does not own it, so it must outlive the window.
    // Demo lives in WinMain until the message loop has ended.
    Font underlined;
    // The help viewer's cursor is copied and ours; the system's hand is shared.
    Icon ownHand;
    // Either ownHand's handle or the shared system cursor, so it is never destroyed through this
    // member.
    HCURSOR hand = nullptr;
    // Set by the first mouse move and cleared by the hover timer; the dialog picks the text colour
    // by it.
    bool inside = false;
};

// The state of one run. Its address travels through CreateDialogParam to WM_INITDIALOG and then
// sits in the dialog's user data, so it must outlive the dialog.
struct Demo
{
    Demo(HINSTANCE hInst, bench::ProbeLine* pProbe) : hInstance(hInst), probe(pProbe) {}

    HINSTANCE hInstance;
    // Null unless the start is timed.
    bench::ProbeLine* probe;
    bench::Stopwatch clock;
    HWND dialog = nullptr;
    // Shared by the system, as LoadIcon gives it: not destroyed.
    HICON appIcon = nullptr;
    Button buttons[4] = {
        {IDOK, IDI_CLOSE}, {IDC_OPEN, IDI_OPEN}, {IDC_SAVE, IDI_SAVE}, {IDC_BROWSE, IDI_BROWSE}};
    Label labels[2] = {{IDC_EMAIL_LINK, _T("mailto:maker@velbrook.example")},
                       {IDC_HOMEPAGE_LINK, _T("http://www.velbrook.example/")}};
    // This and leftInit are readings of clock, not durations: "create" is counted from the first
    // and "show" from the second.
    double constructed = 0;
    double leftInit = 0;
};

// The mask keeps the result in 0 to 32767 even where the C library's rand has a wider range.
int CrtRandom()
{
    return std::rand() & 0x7FFF;
}

// Gives at most 255 characters, a longer text being cut, and an empty string when the window has
// none.
Text TextOf(HWND hwnd)
{
    TCHAR text[256] = _T("");
    GetWindowText(hwnd, text, 256);
    return text;
}

void NotifyAccessible(HWND hwnd, DWORD event)
{
    NotifyWinEvent(event, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

// The classes must be registered before the window is made. The owner passed is a child control,
// so the system takes the dialog above it as the real owner.
HWND CreateTip(HINSTANCE hInstance, HWND hOwner)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    return CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, hOwner, nullptr, hInstance, nullptr);
}

// A tooltip knows a tool by its window and this id together, so adding the tool and updating its
// text must use the same pair.
constexpr UINT_PTR kLabelToolId = 1;

// The text points into label.url, so the result is good only until the url changes: assign the url
// first, then call this. The V1 size is the one that older and newer common controls both accept.
TTTOOLINFO LabelTool(const Label& label)
{
    TTTOOLINFO ti{};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = label.hwnd;
    ti.uId = kLabelToolId;
    ti.lpszText = const_cast<LPTSTR>(label.url.c_str());
    return ti;
}

// An opaque text call with no text fills the rectangle without making a brush. It leaves the DC's
// background colour changed, which later drawing must allow for.
void FillSolid(HDC hdc, const RECT& rc, COLORREF colour)
{
    SetBkColor(hdc, colour);
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

// A left-aligned label's window made as large as its text in the underlined font, border kept.
void FitToText(const Label& label)
{
    // The border is the window's size less the client's. With a window of 102 x 22, a client area
    // of 100 x 20 and a text of 90 x 13, the new window is 92 x 15.
    RECT window{};
    GetWindowRect(label.hwnd, &window);
    RECT client{};
    GetClientRect(label.hwnd, &client);
    const HWND hParent = GetParent(label.hwnd);
    // SetWindowPos places a child in its parent's coordinates, while GetWindowRect gives screen
    // ones.
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&window), 2);
    const Text text = TextOf(label.hwnd);
    const HDC hdc = GetDC(label.hwnd);
    const HGDIOBJ hOld = SelectObject(hdc, label.underlined.get());
    SIZE extent{};
    GetTextExtentPoint32(hdc, text.c_str(), int(text.size()), &extent);
    SelectObject(hdc, hOld);
    ReleaseDC(label.hwnd, hdc);
    const int cx = extent.cx + (window.right - window.left) - client.right;
    const int cy = extent.cy + (window.bottom - window.top) - client.bottom;
    SetWindowPos(label.hwnd, nullptr, window.left, window.top, cx, cy, SWP_NOZORDER);
}

constexpr int kHelpViewerCursorId = 106;

void LoadHandCursor(Label& label)
{
    TCHAR directory[MAX_PATH] = _T("");
    const UINT n = GetWindowsDirectory(directory, MAX_PATH);
    // Zero means failure, and a buffer too small gives the size needed, which is not below
    // MAX_PATH; either way the system's hand is used.
    if (n > 0 && n < MAX_PATH)
    {
        const Text viewer = Text(directory) + _T("\\winhlp32.exe");
        if (HMODULE hViewer = LoadLibrary(viewer.c_str()))
        {
            // Copied before the library is freed, since the loaded cursor belongs to that module.
            // CopyIcon takes cursors too, and DestroyIcon later frees the copy.
            if (HCURSOR hCursor = LoadCursor(hViewer, MAKEINTRESOURCE(kHelpViewerCursorId)))
                label.ownHand.reset(CopyIcon(hCursor));
            FreeLibrary(hViewer);
        }
    }
    label.hand = label.ownHand ? label.ownHand.get() : LoadCursor(nullptr, IDC_HAND);
}

// The controls are subclassed with the window calls of the build's form, as the dialog made
// them, the object in the window's user data: the comctl32 subclass helpers would turn an
// 8-bit window Unicode.
template <class Control> Control& ControlOf(HWND hwnd)
{
    // Valid only after Subclass has run on this window, and only with the same Control type: the
    // user data is a bare address that carries no type to check.
    return *reinterpret_cast<Control*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

template <class Control> void Subclass(Control& control, WNDPROC proc)
{
    // The address goes in before the procedure is replaced, because the new procedure follows it
    // from its first message on.
    SetWindowLongPtr(control.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    control.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(control.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

// Timer ids belong to a window, so both labels can use the same one.
constexpr UINT_PTR kHoverTimer = 100;
constexpr UINT kHoverPeriodMs = 100;
constexpr int kLeaveRepaintBelow = 10;

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Label& label = ControlOf<Label>(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    switch (message)
    {
    case WM_ERASEBKGND:
        // The dialog answers the label's colour request with a null brush and transparent text, so
        // this fill is the background the text stands on. TRUE tells BeginPaint that the erasing
        // is done.
        FillSolid(reinterpret_cast<HDC>(wParam), client, GetSysColor(COLOR_BTNFACE));
        return TRUE;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        // With the DC in wParam the static control draws into this paint instead of beginning its
        // own, so the focus mark can follow on top of the text.
        CallWindowProc(label.original, hwnd, WM_PAINT, reinterpret_cast<WPARAM>(hdc), 0);
        const auto cues = UINT(SendMessage(hwnd, WM_QUERYUISTATE, 0, 0));
        if (GetFocus() == hwnd && !(cues & UISF_HIDEFOCUS))
            DrawFocusRect(hdc, &client);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETCURSOR:
        // Returning here keeps the default handling from putting the class cursor back.
        SetCursor(label.hand);
        return TRUE;
    case WM_MOUSEMOVE:
        if (!label.inside)
        {
            label.inside = true;
            NotifyAccessible(hwnd, EVENT_OBJECT_STATECHANGE);
            InvalidateRect(hwnd, nullptr, TRUE);
            // No mouse move arrives once the pointer has left, as the label takes no capture, so a
            // timer looks for the leaving.
            SetTimer(hwnd, kHoverTimer, kHoverPeriodMs, nullptr);
        }
        break;
    case WM_TIMER:
        if (wParam == kHoverTimer)
        {
            const DWORD at = GetMessagePos();
            // The casts keep the sign for monitors left of or above the primary one: a low word of
            // 65526 is x = -10.
            POINT pt{short(LOWORD(at)), short(HIWORD(at))};
            ScreenToClient(hwnd, &pt);
            if (!PtInRect(&client, pt))
            {
                label.inside = false;
                NotifyAccessible(hwnd, EVENT_OBJECT_STATECHANGE);
                KillTimer(hwnd, kHoverTimer);
                client.bottom += kLeaveRepaintBelow;
                InvalidateRect(hwnd, &client, TRUE);
            }
        }
        break;
    case WM_NCDESTROY:
        KillTimer(hwnd, kHoverTimer);
        break;
    }
    return CallWindowProc(label.original, hwnd, message, wParam, lParam);
}

// The flat look: hot while the pointer is over the button, held by the capture.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Button& button = ControlOf<Button>(hwnd);
    switch (message)
    {
    case WM_LBUTTONDBLCLK:
        // A second quick press counts as an ordinary one, so fast clicking presses the button each
        // time instead of giving double-click notices.
        message = WM_LBUTTONDOWN;
        break;
    case WM_MOUSEMOVE:
    {
        const LRESULT result = CallWindowProc(button.original, hwnd, message, wParam, lParam);
        POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
        ClientToScreen(hwnd, &pt);
        // Asks which window is really at the point, so another window covering the button counts
        // as off it. Under the capture, moves outside still arrive here with coordinates beyond
        // the client area.
        const bool over = WindowFromPoint(pt) == hwnd;
        // A pointer dragged in with the left button down does not light the button, nor does one
        // passing while no window of this thread is active.
        if (!button.hot && over && !(wParam & MK_LBUTTON) && GetActiveWindow() != nullptr)
        {
            button.hot = true;
            NotifyAccessible(hwnd, EVENT_OBJECT_STATECHANGE);
            // Without the capture the move that leaves the button would go to another window and
            // the button would stay hot.
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        else if (button.hot && !over)
        {
            // Cleared before the capture is released: the release sends WM_CAPTURECHANGED at once,
            // and that case must find nothing left to do.
            button.hot = false;
            NotifyAccessible(hwnd, EVENT_OBJECT_STATECHANGE);
            InvalidateRect(hwnd, nullptr, TRUE);
            ReleaseCapture();
        }
        return result;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; the button taking it again keeps its look.
        // When the standard button lets go at the end of a click the look is lost, and the next
        // move over the button restores it.
        if (button.hot && reinterpret_cast<HWND>(lParam) != hwnd)
        {
            button.hot = false;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        break;
    }
    return CallWindowProc(button.original, hwnd, message, wParam, lParam);
}

void AttachButton(Button& button, HWND hDialog)
{
    button.hwnd = GetDlgItem(hDialog, button.id);
    const auto style = DWORD(GetWindowLong(button.hwnd, GWL_STYLE));
    // Keeps bits 4 to 7 and replaces the type in the low four: a default push button's type 1
    // becomes 0xB, BS_OWNERDRAW. Sent before the subclassing, so the control's own procedure takes
    // it.
    SendMessage(button.hwnd, BM_SETSTYLE, (style & 0xF0) | BS_OWNERDRAW, TRUE);
    Subclass(button, ButtonProc);
}

void AttachLabel(Label& label, HWND hDialog, HINSTANCE hInstance)
{
    label.hwnd = GetDlgItem(hDialog, label.id);
    // Without SS_NOTIFY a static control lets the mouse through to the dialog and would get no
    // moves; WS_TABSTOP lets the keyboard reach it.
    SetWindowLong(label.hwnd, GWL_STYLE,
                  GetWindowLong(label.hwnd, GWL_STYLE) | SS_NOTIFY | WS_TABSTOP);
    label.url = TextOf(label.hwnd);
    // Null means the control uses the system font, so a stock font stands in as the source for
    // both copies.
    auto hSource = reinterpret_cast<HGDIOBJ>(SendMessage(label.hwnd, WM_GETFONT, 0, 0));
    if (!hSource)
        hSource = GetStockObject(DEFAULT_GUI_FONT);
    LOGFONT lf{};
    GetObject(hSource, sizeof lf, &lf);
    label.plain.reset(CreateFontIndirect(&lf));
    lf.lfUnderline = TRUE;
    label.underlined.reset(CreateFontIndirect(&lf));
    // Needs the underlined font made just above, and must come before the tooltip's rectangle is
    // read from the client area.
    FitToText(label);
    LoadHandCursor(label);
    label.hTip = CreateTip(hInstance, label.hwnd);
    TTTOOLINFO ti = LabelTool(label);
    GetClientRect(label.hwnd, &ti.rect);
    SendMessage(label.hTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    // Last, so that LabelProc never meets a label without its cursor, fonts and tooltip.
    Subclass(label, LabelProc);
}

// Style 4, as the demo's decoration asks, and the button's icon.
void DecorateButton(Button& button, HINSTANCE hInstance)
{
    RECT rc{};
    GetWindowRect(button.hwnd, &rc);
    shade::ButtonColours colours;
    colours.highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    colours.face = GetSysColor(COLOR_BTNFACE);
    colours.shadow = GetSysColor(COLOR_BTNSHADOW);
    const shade::ShadeParams params{shade::ShadeHorizontalBump, 8, 20, 5, RGB(55, 55, 255)};
    shade::MakeFaces(button.face, button.hotFace, rc.right - rc.left, rc.bottom - rc.top, params,
                     colours, CrtRandom);
    // Zero sizes without LR_DEFAULTSIZE load the icon at its resource's own size. It is not loaded
    // as shared, so it is ours to destroy.
    button.icon.reset(static_cast<HICON>(
        LoadImage(hInstance, MAKEINTRESOURCE(button.iconId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
    ICONINFO info{};
    // An icon's hotspot is its centre, so twice the hotspot is the size: 16, 16 gives 32 x 32. The
    // two bitmaps are copies made for the caller and would leak if not deleted.
    if (GetIconInfo(button.icon.get(), &info))
    {
        button.iconSize = {LONG(2 * info.xHotspot), LONG(2 * info.yHotspot)};
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
    }
    RedrawWindow(button.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void DecorateLabel(Label& label)
{
    // Must precede LabelTool, which points at this string. The window's caption stays as it was;
    // only the tooltip and the link's value change.
    label.url = label.target;
    FitToText(label);
    TTTOOLINFO ti = LabelTool(label);
    SendMessage(label.hTip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
    NotifyAccessible(label.hwnd, EVENT_OBJECT_VALUECHANGE);
    SendMessage(label.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(label.underlined.get()), TRUE);
    InvalidateRect(label.hwnd, nullptr, TRUE);
}

// Wine leaves a template at 0, 0 in the screen's corner; the demo centres it on the work area.
void Centre(HWND hDialog)
{
    RECT rc{};
    GetWindowRect(hDialog, &rc);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfo(MonitorFromWindow(hDialog, MONITOR_DEFAULTTOPRIMARY), &mi);
    const RECT& area = mi.rcWork;
    // A dialog 400 wide on a work area from 0 to 1920 goes to x = 760. Adding area.left keeps this
    // right for a monitor that starts at a negative coordinate.
    const int x = area.left + (area.right - area.left - (rc.right - rc.left)) / 2;
    const int y = area.top + (area.bottom - area.top - (rc.bottom - rc.top)) / 2;
    SetWindowPos(hDialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InitDialog(Demo& demo, HWND hDialog)
{
    bench::ProbeLine* probe = demo.probe;
    const double entered = demo.clock.ElapsedMs();
    bench::Stopwatch step;
    double attached = 0;
    // Records a step's time and starts the next.
    const auto done = [&](const char* name)
    {
        const double ms = step.ElapsedMs();
        attached += ms;
        if (probe)
            probe->Record(name, ms);
        step.Restart();
    };
    if (probe)
        probe->Record("create", entered - demo.constructed);
    step.Restart();
    for (Button& button : demo.buttons)
        AttachButton(button, hDialog);
    done("attach_buttons");
    AttachLabel(demo.labels[0], hDialog, demo.hInstance);
    done("attach_label1");
    AttachLabel(demo.labels[1], hDialog, demo.hInstance);
    done("attach_label2");

    SendMessage(hDialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(demo.appIcon));
    SendMessage(hDialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(demo.appIcon));
    for (Button& button : demo.buttons)
        DecorateButton(button, demo.hInstance);
    for (Label& label : demo.labels)
        DecorateLabel(label);
    demo.leftInit = demo.clock.ElapsedMs();
    if (probe)
    {
        // The whole handler less the attaching: entered at 10 ms, left at 18 ms, with 5 ms of
        // attaching, gives 3 ms.
        probe->Record("decoration", demo.leftInit - entered - attached);
        // A posted message comes before any WM_PAINT.
        PostMessage(hDialog, kProbeMessage, 0, 0);
    }
    // After leftInit was read, so the centring counts towards "show" and not "decoration".
    Centre(hDialog);
}

// Requires a probe: it is reached only through kProbeMessage, which InitDialog posts only when
// there is one.
void TimePaints(Demo& demo, HWND hDialog)
{
    bench::ProbeLine& probe = *demo.probe;
    probe.Record("show", demo.clock.ElapsedMs() - demo.leftInit);
    bench::Stopwatch step;
    // Without RDW_INVALIDATE this paints just what is already waiting, in the dialog and its
    // controls, before it returns; that makes it the first paint.
    RedrawWindow(hDialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    probe.Record("first_paint", step.ElapsedMs());
    probe.Record("repaint", bench::MedianRepaintMs(hDialog, kRepaints));
}

// Shared by the measuring and the drawing call, so that both break the lines at the same places.
constexpr UINT kCaptionFlags = DT_WORDBREAK | DT_CENTER;

// The image button's flat look: face, the edge under the pointer, icon left of the caption,
// caption centred in the rest, the focus mark.
void DrawButton(const Button& button, const DRAWITEMSTRUCT& item)
{
    const HDC hdc = item.hDC;
    const bool pushed = item.itemState & ODS_SELECTED;
    SetBkMode(hdc, TRANSPARENT);
    const shade::DibBlock& face = button.hot ? button.hotFace : button.face;
    // The picture moves only when pressed by the mouse; a press from the keyboard on a button that
    // is not hot changes the edge alone.
    const int shift = button.hot && pushed ? 1 : 0;
    const auto& header = face.GetHeader();
    SetStretchBltMode(hdc, COLORONCOLOR);
    SetDIBitsToDevice(hdc, shift, shift, DWORD(header.biWidth), DWORD(header.biHeight), 0, 0, 0,
                      UINT(header.biHeight), face.GetBits(),
                      reinterpret_cast<const BITMAPINFO*>(face.GetBlock()), DIB_RGB_COLORS);
    RECT rc = item.rcItem;
    if (button.hot || pushed)
    {
        // Light and dark change places when pushed, which makes the edge look sunken. The top and
        // left lines stop a pixel short, leaving the two shared corners to the dark lines.
        const COLORREF light = GetSysColor(pushed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
        const COLORREF dark = GetSysColor(pushed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
        FillSolid(hdc, {rc.left, rc.top, rc.right - 1, rc.top + 1}, light);
        FillSolid(hdc, {rc.left, rc.top, rc.left + 1, rc.bottom - 1}, light);
        FillSolid(hdc, {rc.right - 1, rc.top, rc.right, rc.bottom}, dark);
        FillSolid(hdc, {rc.left, rc.bottom - 1, rc.right, rc.bottom}, dark);
    }
    const Text text = TextOf(button.hwnd);
    const int cx = button.iconSize.cx;
    const int cy = button.iconSize.cy;
    const int x = rc.left + 3 + shift;
    const int y = rc.top + (rc.bottom - rc.top - cy) / 2 + shift;
    DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(button.icon.get()), 0, x, y, cx, cy,
              DST_ICON | (item.itemState & ODS_DISABLED ? DSS_DISABLED : 0));
    RECT caption{x + cx + 3, rc.top + shift, rc.right + shift, rc.bottom + shift};
    // DT_CALCRECT keeps the left and top and moves the right and bottom to fit the text; half of
    // what is left over then centres it. With a caption from 22 to 75 and a text 29 wide, measured
    // ends at 51 and moves by 12, to 34 to 63.
    RECT measured = caption;
    DrawText(hdc, text.c_str(), -1, &measured, kCaptionFlags | DT_CALCRECT);
    OffsetRect(&measured, (caption.right - measured.right) / 2,
               (caption.bottom - measured.bottom) / 2);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    DrawText(hdc, text.c_str(), -1, &measured, kCaptionFlags);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
    {
        InflateRect(&rc, -3, -3);
        DrawFocusRect(hdc, &rc);
    }
}

constexpr COLORREF kLinkColour = RGB(0, 0, 238);
constexpr COLORREF kHoverColour = RGB(255, 0, 0);

INT_PTR CALLBACK DemoDialogProc(HWND hDialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored it, so a case that can run earlier must not follow it.
    auto* demo = reinterpret_cast<Demo*>(GetWindowLongPtr(hDialog, GWLP_USERDATA));
    switch (message)
    {
    case WM_INITDIALOG:
        // Stored before InitDialog runs, because the calls made there can send messages back to
        // this procedure.
        SetWindowLongPtr(hDialog, GWLP_USERDATA, lParam);
        InitDialog(*reinterpret_cast<Demo*>(lParam), hDialog);
        return TRUE;
    case WM_DRAWITEM:
        for (const Button& button : demo->buttons)
            if (button.id == int(wParam))
                DrawButton(button, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORBTN:
        // Nothing is filled behind an owner-drawn button, whose face covers it. The colour
        // messages are among the few whose answer a dialog procedure returns directly.
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_CTLCOLORSTATIC:
        for (const Label& label : demo->labels)
            if (label.hwnd == reinterpret_cast<HWND>(lParam))
            {
                const auto hdc = reinterpret_cast<HDC>(wParam);
                SetTextColor(hdc, label.inside ? kHoverColour : kLinkColour);
                SetBkMode(hdc, TRANSPARENT);
                return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
            }
        return FALSE;
    case kProbeMessage:
        TimePaints(*demo, hDialog);
        DestroyWindow(hDialog);
        return TRUE;
    case WM_COMMAND:
        // Esc and the close box arrive as IDCANCEL. The dialog is modeless, so it is destroyed and
        // not ended with EndDialog.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            DestroyWindow(hDialog);
        return TRUE;
    case WM_DESTROY:
        // CreateDialogParam brings no loop of its own; this is what ends the one in WinMain.
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}

// What the demo's modal loop gives each control before the dialog sees a message: a button
// makes its tooltip on its first one, and every tooltip hears of the pointer this way.
void RelayToTips(Demo& demo, MSG& msg)
{
    for (Button& button : demo.buttons)
        if (msg.hwnd == button.hwnd)
        {
            if (!button.hTip)
            {
                button.hTip = CreateTip(demo.hInstance, button.hwnd);
                // The tooltip is left inactive and gets no tool: the button pays for making it and
                // for the relayed messages, but no tip appears.
                SendMessage(button.hTip, TTM_ACTIVATE, FALSE, 0);
                SendMessage(button.hTip, TTM_SETMAXTIPWIDTH, 0, 400);
            }
            SendMessage(button.hTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        }
    for (Label& label : demo.labels)
        if (msg.hwnd == label.hwnd)
            SendMessage(label.hTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int)
{
    bench::ProbeLine figures;
    // The command line must be exactly this word; with anything else the dialog stays open until
    // it is closed, and nothing is printed.
    const bool probe = std::strcmp(lpCmdLine, "probe") == 0;
    figures.Record("to_main", bench::MsSinceProcessStart());
    Demo demo(hInstance, probe ? &figures : nullptr);
    // Restarted so that "construct" covers the icon's loading and not the making of the Demo
    // object.
    demo.clock.Restart();
    // Where the demo's dialog constructor loads it.
    demo.appIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_APP_ICON));
    demo.constructed = demo.clock.ElapsedMs();
    figures.Record("construct", demo.constructed);
    demo.dialog = CreateDialogParam(hInstance, MAKEINTRESOURCE(IDD_DEMO_DIALOG), nullptr,
                                    DemoDialogProc, reinterpret_cast<LPARAM>(&demo));
    if (!demo.dialog)
        return 1;
    MSG msg{};
    // GetMessage gives -1 on an error, which must end the loop as WM_QUIT's 0 does.
    while (GetMessage(&msg, nullptr, 0, 0) > 0)
    {
        // Before IsDialogMessage, which dispatches what it handles; such messages would otherwise
        // never reach the tooltips.
        RelayToTips(demo, msg);
        // A message that IsDialogMessage took has already been dispatched and must not be sent
        // twice. The window check covers messages still queued after the dialog is gone.
        if (!IsWindow(demo.dialog) || !IsDialogMessage(demo.dialog, &msg))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Written after the loop, so the output does not fall into a timed step.
    if (probe)
        figures.Write();
    return 0;
}
