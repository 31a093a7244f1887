#include <pathpicker/controls/link_label/CLinkLabel.h>

#include <pathpicker/controls/link_label/CLinkLabelAccessible.h>
#include <pathpicker/controls/link_label/LinkFitRules.h>
#include <pathpicker/controls/link_label/LinkOpenRules.h>
#include <pathpicker/framework/GeometryConvert.h>
#include <pathpicker/framework/SystemLook.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

using namespace pathpicker;

namespace
{
constexpr UINT kHoverPeriodMs = 100;
constexpr UINT_PTR kToolId = 1;
constexpr int kHelpViewerCursorId = 106;
// A registry value and the Windows directory are read into buffers of this many characters.
constexpr LONG kValueChars = 260;
constexpr std::size_t kPathChars = 260;
// Sent by a parent to its children once it has answered a change of DPI.
constexpr UINT kDpiChangedAfterParent = 0x02E3;

// The format the static control itself lays its text out with, by its style.
UINT StaticTextFormat(DWORD style)
{
    UINT format = 0;
    switch (style & SS_TYPEMASK)
    {
    case SS_CENTER:
        format = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        format = DT_LEFT | DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT | DT_EXPANDTABS;
        break;
    default:
        format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    if ((style & SS_TYPEMASK) != SS_SIMPLE && (style & SS_CENTERIMAGE))
        format |= DT_SINGLELINE | DT_VCENTER;
    return format;
}

// Wine's shell has the overrun on long names; its ntdll alone exports this.
bool ShellOverrunsLongNames()
{
    static const bool bWine =
        ::GetProcAddress(::GetModuleHandle(_T("ntdll.dll")), "wine_get_version") != nullptr;
    return bWine;
}

using TString = std::basic_string<TCHAR>;

// The file the system starts for a name the registered command gives its program, found as the
// system finds a program (a full path as it is, a bare name in the program's and the system's
// folders and on the search path); a folder is no program.
std::optional<TString> ProgramFile(std::basic_string_view<TCHAR> name)
{
    const TString wanted(name);
    TString found(MAX_PATH, _T('\0'));
    for (;;)
    {
        const DWORD n = ::SearchPath(nullptr, wanted.c_str(), nullptr,
                                     static_cast<DWORD>(found.size()), found.data(), nullptr);
        if (n == 0)
            return std::nullopt;
        if (n < found.size())
        {
            found.resize(n);
            break;
        }
        found.assign(n, _T('\0'));
    }
    const DWORD attributes = ::GetFileAttributes(found.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return found;
}

// The environment's variables put in, as the registry's expandable strings mean them.
std::optional<TString> ExpandedText(const TString& text)
{
    TString out(text.size() + 1, _T('\0'));
    for (;;)
    {
        const DWORD n =
            ::ExpandEnvironmentStrings(text.c_str(), out.data(), static_cast<DWORD>(out.size()));
        if (n == 0)
            return std::nullopt;
        if (n <= out.size())
            break;
        out.assign(n, _T('\0'));
    }
    out.resize(std::char_traits<TCHAR>::length(out.c_str()));
    return out;
}

// The fallback as WinExec runs it: the line begins with the program's full path in quotes, so
// no other name is tried, and the result is above 31 when it started.
[[maybe_unused]] int RunCommandLine(const std::string& line, int show)
{
    return static_cast<int>(::WinExec(line.c_str(), static_cast<UINT>(show)));
}

// WinExec has no wide form: the same start, answered with WinExec's codes.
[[maybe_unused]] int RunCommandLine(const std::wstring& line, int show)
{
    std::wstring buffer(line);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi))
    {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                       error == ERROR_BAD_FORMAT
                   ? static_cast<int>(error)
                   : 0;
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return 33;
}
} // namespace

void CLinkLabel::CursorDestroyer::operator()(HCURSOR hCursor) const
{
    if (!bOwned)
        return;
    // A cursor must not be destroyed while it is the one shown.
    if (::GetCursor() == hCursor)
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    ::DestroyCursor(hCursor);
}

BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_CONTROL_REFLECT(STN_CLICKED, OnLinkClicked)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_GETDLGCODE, OnQueryDlgCode)
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_PAINT()
ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUiState)
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(kActivateMessage, OnActivateLink)
ON_WM_DESTROY()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_MESSAGE(WM_SETTINGCHANGE, OnSystemChange)
ON_MESSAGE(WM_THEMECHANGED, OnSystemChange)
ON_WM_SYSCOLORCHANGE()
ON_MESSAGE(kDpiChangedAfterParent, OnDpiChangedAfterParent)
ON_MESSAGE(WM_SIZE, OnSize)
END_MESSAGE_MAP()

CLinkLabel::CLinkLabel()
    : m_colorLink(RGB(0, 0, 238)), m_colorVisited(RGB(85, 26, 139)), m_colorHover(RGB(255, 0, 0)),
      m_bPointerInside(FALSE), m_bWasVisited(FALSE), m_underlineMode(UnderlineHover),
      m_bFitToText(TRUE), m_hoverTimerId(100), m_logFont{}, m_bLinkColorSet(FALSE),
      m_bVisitedColorSet(FALSE), m_bHoverColorSet(FALSE), m_crShownLink(m_colorLink),
      m_crShownVisited(m_colorVisited), m_crShownHover(m_colorHover), m_crShownFace(0), m_nDpi(0),
      m_nFitRoom(0)
{
}

CLinkLabel::~CLinkLabel() = default;

void CLinkLabel::PreSubclassWindow()
{
    SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(GetStyle() | SS_NOTIFY | WS_TABSTOP));

    CString text;
    GetWindowText(text);
    if (m_linkUrl.IsEmpty())
        m_linkUrl = text;
    GetWindowText(text);
    if (text.IsEmpty())
        SetWindowText(m_linkUrl);

    HGDIOBJ hSource = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    if (!hSource)
        hSource = ::GetStockObject(DEFAULT_GUI_FONT);
    if (!hSource)
        hSource = ::GetStockObject(ANSI_VAR_FONT);
    m_logFont = LOGFONT{};
    ::GetObject(hSource, sizeof m_logFont, &m_logFont);
    MakeFonts();

    m_nDpi = static_cast<int>(WindowDpi(m_hWnd));
    ResolveColours();
    FitWindowToText();
    LoadHandCursor();
    SetUnderlineMode(UnderlineHover);

    CRect client;
    GetClientRect(&client);
    // No tool flags: the tooltip hears of the pointer only through PreTranslateMessage.
    m_tipCtrl.Create(this, 0);
    m_tipCtrl.AddTool(this, m_linkUrl, &client, kToolId);
    RebuildLook();

    CStatic::PreSubclassWindow();
}

BOOL CLinkLabel::DestroyWindow()
{
    // Without a window, KillTimer would stop a thread timer of the same id.
    if (m_hWnd)
        KillTimer(m_hoverTimerId);
    return CStatic::DestroyWindow();
}

BOOL CLinkLabel::PreTranslateMessage(MSG* pMsg)
{
    if (m_tipCtrl.GetSafeHwnd())
        m_tipCtrl.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void CLinkLabel::SetLinkUrl(CString url)
{
    m_linkUrl = url;
    if (!::IsWindow(m_hWnd))
        return;
    FitWindowToText();
    if (m_tipCtrl.GetSafeHwnd())
        m_tipCtrl.UpdateTipText(m_linkUrl, this, kToolId);
    CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_VALUECHANGE);
}

void CLinkLabel::SetUnderlineMode(int mode)
{
    if (mode == m_underlineMode)
        return;
    if (::IsWindow(m_hWnd))
    {
        ApplyFont(link_label::FontForModeChange(mode));
        Repaint();
    }
    m_underlineMode = mode;
}

void CLinkLabel::MarkVisited(BOOL bVisited)
{
    m_bWasVisited = bVisited;
    if (::IsWindow(m_hWnd))
        Repaint();
    // Told whether or not the flag changed here: a click stores it before calling this.
    CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_STATECHANGE);
}

void CLinkLabel::SetLinkColor(COLORREF color)
{
    m_colorLink = color;
    m_bLinkColorSet = TRUE;
    if (!::IsWindow(m_hWnd))
        return;
    ResolveColours();
    Repaint();
}

void CLinkLabel::SetVisitedColor(COLORREF color)
{
    m_colorVisited = color;
    m_bVisitedColorSet = TRUE;
    if (!::IsWindow(m_hWnd))
        return;
    ResolveColours();
    Repaint();
}

void CLinkLabel::SetHoverColor(COLORREF color)
{
    m_colorHover = color;
    m_bHoverColorSet = TRUE;
    if (!::IsWindow(m_hWnd))
        return;
    ResolveColours();
    Repaint();
}

void CLinkLabel::SetFitToText(BOOL bFit)
{
    m_bFitToText = bFit;
    FitWindowToText();
}

void CLinkLabel::SetLinkCursor(HCURSOR hCursor)
{
    m_hHandCursor = OwnedCursor(hCursor ? ::CopyIcon(hCursor) : nullptr);
}

void CLinkLabel::FitWindowToText()
{
    if (!::IsWindow(m_hWnd) || !m_bFitToText)
        return;

    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    if (CWnd* pParent = GetParent())
    {
        pParent->ScreenToClient(&window);
        pParent->ScreenToClient(&client);
    }

    CString text;
    GetWindowText(text);
    const int room = link_label::LinkRoom(m_nDpi);
    const Rect r = link_label::FitLinkWindow(ToRect(window), ToRect(client),
                                             MeasureText(text, m_fontUnderlined).extent, GetStyle(),
                                             m_nFitRoom, room, GetParent() != nullptr);
    m_nFitRoom = room;
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER);
}

link_label::LinkTextMetrics CLinkLabel::MeasureText(const CString& text, CFont& font)
{
    CClientDC dc(this);
    const HGDIOBJ hFont = font.GetSafeHandle() ? font.GetSafeHandle() : dc.SelectObject(nullptr);
    const CDC::SelectScope fontSelected(dc, hFont);
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    return {ToSize(dc.GetTextExtent(text)), static_cast<int>(tm.tmAscent)};
}

void CLinkLabel::MakeFonts()
{
    LOGFONT lf = m_logFont;
    m_fontPlain.DeleteObject();
    m_fontPlain.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontUnderlined.DeleteObject();
    m_fontUnderlined.CreateFontIndirect(&lf);
}

void CLinkLabel::ResolveColours()
{
    // A colour the caller set counts in the classic look only: high contrast is the user's
    // need and wins, and the dark scheme's colours keep their contrast on its dark face.
    const ColourScheme scheme = ColourSchemeFor(m_hWnd);
    const SystemColours system = CurrentSystemColours();
    const auto pick = [&](BOOL bSet, COLORREF asked, ColourRole role)
    {
        return bSet && scheme == ColourScheme::Classic
                   ? asked
                   : static_cast<COLORREF>(RoleColour(role, scheme, system));
    };
    m_crShownLink = pick(m_bLinkColorSet, m_colorLink, ColourRole::Link);
    m_crShownVisited = pick(m_bVisitedColorSet, m_colorVisited, ColourRole::LinkVisited);
    m_crShownHover = pick(m_bHoverColorSet, m_colorHover, ColourRole::LinkHover);
    m_crShownFace = static_cast<COLORREF>(RoleColour(ColourRole::Face, scheme, system));
}

COLORREF CLinkLabel::ShownColour(ColourRole role) const
{
    switch (role)
    {
    case ColourRole::Link:
        return m_crShownLink;
    case ColourRole::LinkVisited:
        return m_crShownVisited;
    case ColourRole::LinkHover:
        return m_crShownHover;
    default:
        return m_crShownFace;
    }
}

void CLinkLabel::RebuildLook()
{
    if (!::IsWindow(m_hWnd))
        return;
    const int dpi = static_cast<int>(WindowDpi(m_hWnd));
    if (dpi != m_nDpi)
    {
        // The parent has moved and sized the label for the new DPI, the room around the text
        // with the rest.
        m_nFitRoom = ::MulDiv(m_nFitRoom, dpi, m_nDpi > 0 ? m_nDpi : kBaseDpi);
        m_nDpi = dpi;
        FitWindowToText();
    }
    ResolveColours();
    if (m_tipCtrl.GetSafeHwnd())
    {
        m_tipCtrl.SetMaxTipWidth(link_label::TooltipMaxWidth(m_nDpi));
        TOOLINFO ti{};
        ti.cbSize = TTTOOLINFO_V1_SIZE;
        ti.hwnd = m_hWnd;
        ti.uId = kToolId;
        GetClientRect(&ti.rect);
        ::SendMessage(m_tipCtrl.GetSafeHwnd(), TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
    }
    Repaint();
}

void CLinkLabel::LoadHandCursor()
{
    if (m_hHandCursor)
        return;

    std::array<TCHAR, kPathChars> dir{};
    const UINT n = ::GetWindowsDirectory(dir.data(), static_cast<UINT>(dir.size()));
    if (n > 0 && n < dir.size())
    {
        if (const auto path = link_label::HelpViewerPath(dir.data(), kPathChars))
        {
            if (HMODULE hViewer = ::LoadLibrary(path->c_str()))
            {
                if (HCURSOR hCursor = ::LoadCursor(hViewer, MAKEINTRESOURCE(kHelpViewerCursorId)))
                    m_hHandCursor = OwnedCursor(::CopyIcon(hCursor));
                ::FreeLibrary(hViewer);
            }
        }
    }
    // Wine's help viewer has no cursor 106: the system's own pointing hand stands in. It is
    // used as the system shares it, not copied: a copy costs each label more than a
    // millisecond of the dialog's start.
    if (!m_hHandCursor)
        m_hHandCursor = OwnedCursor(::LoadCursor(nullptr, IDC_HAND), CursorDestroyer{false});
}

HBRUSH CLinkLabel::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    const link_label::LinkColours colours{m_crShownLink, m_crShownVisited, m_crShownHover};
    pDC->SetTextColor(
        link_label::PickTextColor(m_bPointerInside != FALSE, m_bWasVisited != FALSE, colours));
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CLinkLabel::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_crShownFace);
    return TRUE;
}

BOOL CLinkLabel::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    if (!m_hHandCursor)
        return FALSE;
    ::SetCursor(m_hHandCursor.get());
    return TRUE;
}

void CLinkLabel::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    ApplyHoverEvent(link_label::HoverEvent::MouseMove);
    Default();
}

void CLinkLabel::OnTimer(UINT_PTR /*nIDEvent*/)
{
    CPoint point =
        ToCPoint(link_label::PointFromMessagePos(static_cast<std::uint32_t>(::GetMessagePos())));
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    const bool inside = ToRect(client).Contains(ToPoint(point));
    ApplyHoverEvent(inside ? link_label::HoverEvent::TickInside
                           : link_label::HoverEvent::TickOutside);
    Default();
}

void CLinkLabel::ApplyHoverEvent(link_label::HoverEvent event)
{
    // Idle and Clicked answer every event alike, so the flag alone gives the state.
    const auto state =
        m_bPointerInside ? link_label::HoverState::Hovered : link_label::HoverState::Idle;
    const link_label::HoverStep step = link_label::NextHoverState(state, event, m_underlineMode);
    const BOOL bWasInside = m_bPointerInside;
    m_bPointerInside = step.next == link_label::HoverState::Hovered;
    if (m_bPointerInside != bWasInside)
        CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_STATECHANGE);

    if (step.timer == link_label::TimerCall::Stop)
        KillTimer(m_hoverTimerId);
    ApplyFont(step.font);
    if (step.repaint == link_label::Repaint::Client)
        Repaint();
    else if (step.repaint == link_label::Repaint::ClientAndBelow)
    {
        CRect area;
        GetClientRect(&area);
        area.bottom += link_label::kRepaintBelow;
        InvalidateRect(&area, TRUE);
    }
    if (step.timer == link_label::TimerCall::Start)
        SetTimer(m_hoverTimerId, kHoverPeriodMs, nullptr);
}

void CLinkLabel::ApplyFont(link_label::LinkFont font)
{
    if (font == link_label::LinkFont::Unchanged)
        return;
    CFont& chosen = font == link_label::LinkFont::Underlined ? m_fontUnderlined : m_fontPlain;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(chosen.GetSafeHandle()), TRUE);
}

void CLinkLabel::Repaint()
{
    InvalidateRect(nullptr, TRUE);
}

void CLinkLabel::OnLinkClicked()
{
    // The hover timer keeps running: its next tick outside ends the hover look.
    m_bPointerInside = FALSE;
    const int result = OpenLinkTarget(m_linkUrl, SW_SHOW);
    m_bWasVisited = result > 32;
    if (result > 32)
    {
        MarkVisited(TRUE);
        return;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    ShowOpenError(result);
}

int CLinkLabel::OpenLinkTarget(LPCTSTR target, int show)
{
    const auto handed = link_label::HandlerTarget(target, AfxIsLeadByte);
    if (!handed)
        return link_label::kUnsafeTargetCode;
    // Answered as the shell answers a name it cannot find.
    if (link_label::TargetTooLongForShell(handed->size(), ShellOverrunsLongNames()))
        return ERROR_FILE_NOT_FOUND;
    const int shellResult = static_cast<int>(reinterpret_cast<INT_PTR>(
        ::ShellExecute(nullptr, _T("open"), handed->c_str(), nullptr, nullptr, show)));
    if (shellResult > 32)
        return shellResult;

    CString fileClass;
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, _T(".htm"), fileClass) != ERROR_SUCCESS)
        return shellResult;
    CString command;
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, fileClass + _T("\\shell\\open\\command"), command) !=
        ERROR_SUCCESS)
        return shellResult;

    // Only the program the command names is started, by its full name, so the system does not
    // try a shorter name first (C:\Program.exe for an unquoted C:\Program Files\...).
    const TString& registered = command.str();
    const auto part = link_label::FindProgramPart(
        registered,
        [](std::basic_string_view<TCHAR> name) { return ProgramFile(name).has_value(); },
        AfxIsLeadByte);
    if (!part)
        return ERROR_FILE_NOT_FOUND;
    const auto program = ProgramFile(part->name);
    if (!program)
        return ERROR_FILE_NOT_FOUND;

    // A line too long for the buffer of kCommandLineBytes is not run: the shell's own answer
    // stands.
    const auto line = link_label::BuildProgramCommand(
        *program, std::basic_string_view<TCHAR>(registered).substr(part->end), *handed,
        AfxIsLeadByte);
    if (!line)
        return shellResult;
    return RunCommandLine(*line, show);
}

LONG CLinkLabel::ReadRegistryDefault(HKEY root, LPCTSTR subKey, CString& value)
{
    HKEY hKey = nullptr;
    LONG rc = ::RegOpenKeyEx(root, subKey, 0, KEY_QUERY_VALUE, &hKey);
    if (rc != ERROR_SUCCESS)
        return rc;
    // One byte beyond the size given stays NUL, so a value stored without its terminator
    // still ends inside the buffer.
    std::array<TCHAR, kValueChars + 1> buffer{};
    DWORD type = REG_NONE;
    DWORD size = kValueChars * sizeof(TCHAR);
    rc = ::RegQueryValueEx(hKey, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                           &size);
    ::RegCloseKey(hKey);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (type == REG_SZ)
    {
        value = buffer.data();
        return ERROR_SUCCESS;
    }
    if (type != REG_EXPAND_SZ)
        return ERROR_UNSUPPORTED_TYPE;
    // A command kept as %SystemDrive%\... names its program only once expanded.
    const auto expanded = ExpandedText(buffer.data());
    if (!expanded)
        return ERROR_INVALID_DATA;
    value = expanded->c_str();
    return ERROR_SUCCESS;
}

void CLinkLabel::ShowOpenError(int code)
{
    const std::string message = link_label::OpenErrorMessage(code);
    AfxMessageBox(CString(std::basic_string<TCHAR>(message.begin(), message.end())),
                  MB_ICONEXCLAMATION, 0);
}

// Enter would go to the dialog's default button; the label takes it for itself. Esc, Tab and
// the mnemonics stay the dialog's.
LRESULT CLinkLabel::OnQueryDlgCode(WPARAM wParam, LPARAM lParam)
{
    LRESULT code = Default();
    const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (pMsg && pMsg->message == WM_KEYDOWN && wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
    return code;
}

void CLinkLabel::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT nFlags)
{
    // A held key opens the target once, not once per repeat.
    constexpr UINT kWasDown = KF_REPEAT;
    if ((nChar == VK_RETURN || nChar == VK_SPACE) && !(nFlags & kWasDown))
    {
        OnLinkClicked();
        return;
    }
    Default();
}

void CLinkLabel::OnSetFocus(CWnd* /*pOldWnd*/)
{
    Default();
    Repaint();
}

void CLinkLabel::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    Repaint();
}

LRESULT CLinkLabel::OnUpdateUiState(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT result = Default();
    Repaint();
    return result;
}

void CLinkLabel::OnPaint()
{
    CPaintDC dc(this);
    DrawLink(dc);
}

LRESULT CLinkLabel::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    CDC dc;
    if (!dc.Attach(reinterpret_cast<HDC>(wParam)))
        return 0;
    DrawLink(dc);
    dc.Detach();
    return 0;
}

void CLinkLabel::DrawLink(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    CString text;
    GetWindowText(text);

    // The underline is drawn by hand at the DPI's thickness, under the plain font's letters;
    // a font given from outside is drawn as it is.
    const auto hCurrent = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    const bool bUnderlined = hCurrent != nullptr && hCurrent == m_fontUnderlined.GetSafeHandle();
    HGDIOBJ hDraw =
        bUnderlined && m_fontPlain.GetSafeHandle() ? m_fontPlain.GetSafeHandle() : hCurrent;
    if (hDraw == nullptr)
        hDraw = ::GetStockObject(SYSTEM_FONT);
    const CDC::SelectScope fontSelected(dc, hDraw);
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    const link_label::LinkTextMetrics metrics{ToSize(dc.GetTextExtent(text)),
                                              static_cast<int>(tm.tmAscent)};

    const auto cues = static_cast<UINT>(SendMessage(WM_QUERYUISTATE));
    const link_label::LinkState state{m_bPointerInside != FALSE, m_bWasVisited != FALSE,
                                      ::GetFocus() == m_hWnd && !(cues & UISF_HIDEFOCUS),
                                      bUnderlined};
    const link_label::LinkPaintPlan plan =
        link_label::PlanLinkPaint(ToSize(client.Size()), metrics, GetStyle(), state, m_nDpi);

    const CRect background = ToCRect(plan.background);
    dc.FillSolidRect(&background, ShownColour(plan.backgroundRole));
    const COLORREF crText = ShownColour(plan.textRole);
    dc.SetTextColor(crText);
    dc.SetBkMode(TRANSPARENT);
    CRect area = ToCRect(plan.textArea);
    dc.DrawText(text, &area, StaticTextFormat(GetStyle()));
    if (plan.underline)
    {
        const CRect line = ToCRect(*plan.underline);
        dc.FillSolidRect(&line, crText);
    }
    if (plan.focusMark)
    {
        // The dots are inverted once each: this paint drew everything beneath them afresh.
        CRect ring = ToCRect(*plan.focusMark);
        for (int i = 0; i < plan.focusThickness; ++i)
        {
            dc.DrawFocusRect(&ring);
            ring.DeflateRect(1, 1);
        }
    }
}

LRESULT CLinkLabel::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    const auto hFont = reinterpret_cast<HGDIOBJ>(wParam);
    LOGFONT lf{};
    if (hFont == nullptr || hFont == m_fontPlain.GetSafeHandle() ||
        hFont == m_fontUnderlined.GetSafeHandle() || !::GetObject(hFont, sizeof lf, &lf))
        return Default();

    // A font from outside (the dialog's, made again for a new DPI): the label's two fonts
    // are made from it, and the one it showed is shown in its new form.
    const auto hCurrent = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    const bool bShowedUnderlined = hCurrent == m_fontUnderlined.GetSafeHandle();
    const bool bShowedPlain = hCurrent == m_fontPlain.GetSafeHandle();
    CFont oldPlain;
    oldPlain.Attach(m_fontPlain.Detach());
    CFont oldUnderlined;
    oldUnderlined.Attach(m_fontUnderlined.Detach());
    m_logFont = lf;
    MakeFonts();
    LRESULT result = 0;
    if (bShowedUnderlined || bShowedPlain)
    {
        CFont& shown = bShowedUnderlined ? m_fontUnderlined : m_fontPlain;
        result = DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(shown.GetSafeHandle()), lParam);
    }
    else
    {
        result = Default();
    }
    FitWindowToText();
    RebuildLook();
    return result;
}

LRESULT CLinkLabel::OnSystemChange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT result = Default();
    RebuildLook();
    return result;
}

void CLinkLabel::OnSysColorChange()
{
    Default();
    RebuildLook();
}

LRESULT CLinkLabel::OnDpiChangedAfterParent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RebuildLook();
    return 0;
}

LRESULT CLinkLabel::OnSize(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT result = Default();
    RebuildLook();
    return result;
}

LRESULT CLinkLabel::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (const LRESULT result = CWndAccessible::AnswerGetObject(
            m_pAccessible, wParam, lParam, [this] { return CLinkLabelAccessible::Create(this); }))
        return result;
    return Default();
}

LRESULT CLinkLabel::OnSetText(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT result = Default();
    CWndAccessible::Notify(m_hWnd, EVENT_OBJECT_NAMECHANGE);
    return result;
}

LRESULT CLinkLabel::OnActivateLink(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnLinkClicked();
    return 0;
}

void CLinkLabel::OnDestroy()
{
    m_pAccessible.reset();
    CStatic::OnDestroy();
}
