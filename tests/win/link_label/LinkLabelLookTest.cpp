// The label's look as a person meets it, read back from the screen: the focus mark's room, the
// DPI (a child process started with LogPixels set), and high contrast.
#include <pathpicker/controls/link_label/CLinkLabel.h>
#include <pathpicker/framework/Palette.h>
#include <pathpicker/framework/SystemLook.h>

#include "LinkTestResource.h"
#include "tests/win/support/ImportHook.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using pp::test::PumpFor;
using pp::test::PumpUntil;
using pp::test::ScreenCapture;

constexpr COLORREF kBlue = RGB(0, 0, 238);
constexpr COLORREF kPurple = RGB(85, 26, 139);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr DWORD kWaitMs = 15000;

// The test template's labels, two of them links. The dialog passes system changes on to them
// as every CDialog does.
class CLookTestDlg : public CDialog
{
public:
    CLookTestDlg() : CDialog(IDD_LINK_TEST) {}

    CLinkLabel m_left;
    CLinkLabel m_centre;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_LINK_LEFT, m_left);
        DDX_Control(pDX, IDC_LINK_CENTRE, m_centre);
    }
};

class CStackTestDlg : public CDialog
{
public:
    CStackTestDlg() : CDialog(IDD_LINK_STACK) {}

    CLinkLabel m_upper;
    CLinkLabel m_lower;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_LINK_UPPER, m_upper);
        DDX_Control(pDX, IDC_LINK_LOWER, m_lower);
    }
};

// What the screen shows of a window once it has painted.
ScreenCapture Shot(HWND hwnd)
{
    pp::test::WaitUntilDrawn(hwnd);
    return ScreenCapture::OfWindow(hwnd);
}

std::vector<POINT> Differences(const ScreenCapture& a, const ScreenCapture& b)
{
    std::vector<POINT> found;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                found.push_back({x, y});
    return found;
}

// The least distance between two sets of pixels, counted as a king moves: 1 is touching.
long NearestDistance(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    long best = 1L << 20;
    for (const POINT& p : a)
        for (const POINT& q : b)
            best = std::min(best, std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)));
    return best;
}

// The colours of a capture by how often they appear, the most frequent first.
std::vector<COLORREF> ColoursByCount(const ScreenCapture& shot)
{
    std::map<COLORREF, int> counts;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            ++counts[shot.At(x, y)];
    std::vector<std::pair<int, COLORREF>> order;
    for (const auto& [colour, n] : counts)
        order.push_back({n, colour});
    std::sort(order.rbegin(), order.rend());
    std::vector<COLORREF> colours;
    for (const auto& entry : order)
        colours.push_back(entry.second);
    return colours;
}

// The rows where a colour runs across at least nine tenths of a width.
std::vector<int> RowsSpannedBy(const ScreenCapture& shot, COLORREF colour, int width)
{
    std::vector<int> rows;
    for (int y = 0; y < shot.Height(); ++y)
    {
        int best = 0;
        for (int x = 0, run = 0; x < shot.Width(); ++x)
        {
            run = shot.At(x, y) == colour ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best * 10 >= width * 9)
            rows.push_back(y);
    }
    return rows;
}

struct Metrics
{
    SIZE extent{};
    int ascent = 0;
};

// The label's text in the font it shows.
Metrics MeasureLabel(HWND label)
{
    char text[256] = "";
    GetWindowTextA(label, text, sizeof text);
    HDC dc = GetDC(label);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    Metrics m;
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &m.extent);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    m.ascent = tm.tmAscent;
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return m;
}

// Tab until the label has the focus: the dialog then shows focus marks.
testing::AssertionResult TabTo(HWND dialog, HWND label)
{
    // At least once: the marks show only once a key has been used.
    for (int i = 0; i < 8 && (i == 0 || GetFocus() != label); ++i)
    {
        pp::test::PressKey(VK_TAB, false, dialog);
        PumpUntil([&] { return GetFocus() == label; }, 2000, dialog);
    }
    if (GetFocus() != label)
        return testing::AssertionFailure() << "Tab never reached the label";
    return testing::AssertionSuccess();
}

// Every pixel not in the background's colour (the most frequent one): the letters, their
// smoothed edges and the underline.
std::vector<POINT> InkOf(const ScreenCapture& shot)
{
    const COLORREF background = ColoursByCount(shot).front();
    std::vector<POINT> found;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (shot.At(x, y) != background)
                found.push_back({x, y});
    return found;
}

// The focus mark as the screen shows it: every pixel that changed when the label took the
// focus. It must lie in the rings along the label's edge and keep its gap from every letter.
void ExpectFocusMark(const ScreenCapture& unfocused, const ScreenCapture& focused, int thickness,
                     int gap)
{
    const std::vector<POINT> mark = Differences(unfocused, focused);
    const std::vector<POINT> letters = InkOf(unfocused);
    ASSERT_FALSE(letters.empty()) << "no letters";
    const int w = focused.Width();
    const int h = focused.Height();
    std::vector<int> perRing(thickness, 0);
    for (const POINT& p : mark)
    {
        const int ring = std::min({p.x, p.y, w - 1 - p.x, h - 1 - p.y});
        ASSERT_LT(ring, thickness) << "a mark pixel inside the rings at " << p.x << ", " << p.y;
        ++perRing[ring];
    }
    // Dotted: about every other pixel of each ring's perimeter.
    for (int ring = 0; ring < thickness; ++ring)
        EXPECT_GT(perRing[ring], (w + h - 4 * ring) * 2 / 3) << "ring " << ring;
    EXPECT_GT(NearestDistance(mark, letters), gap)
        << "the mark comes closer than " << gap << " pixels of room to a letter";
}

class LinkLabelLook : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pp::test::ParkPointer());
        ASSERT_TRUE(m_dlg.Create(IDD_LINK_TEST, nullptr));
        m_dlg.ShowWindow(SW_SHOW);
        SetForegroundWindow(m_dlg.m_hWnd);
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == m_dlg.m_hWnd; }, kWaitMs));
    }

    void TearDown() override
    {
        if (m_dlg.m_hWnd)
            m_dlg.DestroyWindow();
    }

    CLookTestDlg m_dlg;
};

TEST_F(LinkLabelLook, FocusMarkKeepsAPixelOfRoomAroundTheLetters)
{
    CLinkLabel& label = m_dlg.m_left;
    label.SetUnderlineMode(CLinkLabel::UnderlineAlways);
    // The dialog gives the first link the focus: the other one takes it first.
    ASSERT_TRUE(TabTo(m_dlg.m_hWnd, m_dlg.m_centre.m_hWnd));
    const ScreenCapture unfocused = Shot(label.m_hWnd);
    ASSERT_TRUE(TabTo(m_dlg.m_hWnd, label.m_hWnd));
    ASSERT_TRUE(PumpUntil([&] { return Shot(label.m_hWnd) != unfocused; }, kWaitMs, m_dlg.m_hWnd))
        << "no focus mark";
    ExpectFocusMark(unfocused, Shot(label.m_hWnd), 1, 1);
}

// ---- DPI: Wine reads LogPixels when a process starts ----

struct DpiRow
{
    int dpi;
    int room;      // the mark and its gap, on each side
    int thickness; // of the mark and of the underline
    int gap;
};

const DpiRow kDpiRows[] = {{96, 2, 1, 1}, {120, 3, 1, 2}, {144, 3, 2, 1}, {192, 4, 2, 2}};

constexpr char kChildDpi[] = "PP_LINK_LOOK_DPI";

// HKCU\Control Panel\Desktop LogPixels set for the processes started while it lives, and put
// back as it was (or removed) afterwards, also when the test fails.
class LogPixelsScope
{
public:
    explicit LogPixelsScope(DWORD dpi)
    {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &m_key,
                            nullptr) != ERROR_SUCCESS)
            return;
        DWORD size = sizeof m_old;
        DWORD type = 0;
        m_hadOld = RegQueryValueExA(m_key, "LogPixels", nullptr, &type,
                                    reinterpret_cast<BYTE*>(&m_old), &size) == ERROR_SUCCESS &&
                   type == REG_DWORD;
        m_ok = RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dpi),
                              sizeof dpi) == ERROR_SUCCESS;
    }
    ~LogPixelsScope()
    {
        if (!m_key)
            return;
        if (m_hadOld)
            RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD, reinterpret_cast<BYTE*>(&m_old),
                           sizeof m_old);
        else
            RegDeleteValueA(m_key, "LogPixels");
        RegCloseKey(m_key);
    }
    LogPixelsScope(const LogPixelsScope&) = delete;
    LogPixelsScope& operator=(const LogPixelsScope&) = delete;

    bool ok() const { return m_ok; }

private:
    HKEY m_key = nullptr;
    DWORD m_old = 0;
    bool m_hadOld = false;
    bool m_ok = false;
};

// This test program again, running only the child test at that DPI; its exit code, or -1.
long RunChildAtDpi(int dpi)
{
    char exe[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string line = std::string("\"") + exe + "\" --gtest_filter=LinkLabelAtDpi.Child";
    SetEnvironmentVariableA(kChildDpi, std::to_string(dpi).c_str());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    const BOOL started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA(kChildDpi, nullptr);
    if (!started)
        return -1;
    // A net for a loaded machine: the child takes a second or two.
    if (WaitForSingleObject(pi.hProcess, 120000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 99);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<long>(code);
}

TEST(LinkLabelAtDpi, FittedSizeUnderlineAndFocusMarkScaleWithTheDpi)
{
    for (const DpiRow& row : kDpiRows)
    {
        SCOPED_TRACE(testing::Message() << row.dpi << " DPI");
        LogPixelsScope logPixels(static_cast<DWORD>(row.dpi));
        ASSERT_TRUE(logPixels.ok());
        EXPECT_EQ(RunChildAtDpi(row.dpi), 0) << "the child's failures are printed above";
    }
}

// Run by the test above in a process of its own, started at the DPI it names.
TEST(LinkLabelAtDpi, Child)
{
    const char* asked = std::getenv(kChildDpi);
    if (asked == nullptr)
        GTEST_SKIP() << "started by FittedSizeUnderlineAndFocusMarkScaleWithTheDpi";
    const int dpi = std::atoi(asked);
    const auto row = std::find_if(std::begin(kDpiRows), std::end(kDpiRows),
                                  [&](const DpiRow& r) { return r.dpi == dpi; });
    ASSERT_NE(row, std::end(kDpiRows));
    SCOPED_TRACE(testing::Message() << "child at " << dpi << " DPI");
    ASSERT_TRUE(pp::test::ParkPointer());

    CLookTestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LINK_TEST, nullptr));
    dlg.ShowWindow(SW_SHOW);
    SetForegroundWindow(dlg.m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == dlg.m_hWnd; }, kWaitMs));
    CLinkLabel& label = dlg.m_left;
    label.SetUnderlineMode(CLinkLabel::UnderlineAlways);
    ASSERT_EQ(pathpicker::WindowDpi(label.m_hWnd), static_cast<UINT>(dpi))
        << "Wine did not take LogPixels";

    const Metrics text = MeasureLabel(label.m_hWnd);
    RECT client;
    GetClientRect(label.m_hWnd, &client);
    EXPECT_EQ(client.right, text.extent.cx + 2 * row->room) << "fitted width";
    EXPECT_EQ(client.bottom, text.extent.cy + 2 * row->room) << "fitted height";

    ASSERT_TRUE(TabTo(dlg.m_hWnd, dlg.m_centre.m_hWnd));
    const ScreenCapture unfocused = Shot(label.m_hWnd);
    const std::vector<int> underline = RowsSpannedBy(unfocused, kBlue, text.extent.cx);
    ASSERT_EQ(underline.size(), static_cast<std::size_t>(row->thickness)) << "underline rows";
    EXPECT_EQ(underline.front(), row->room + text.ascent) << "just below the baseline";
    EXPECT_EQ(underline.back(), underline.front() + row->thickness - 1) << "one band";

    ASSERT_TRUE(TabTo(dlg.m_hWnd, label.m_hWnd));
    ASSERT_TRUE(PumpUntil([&] { return Shot(label.m_hWnd) != unfocused; }, kWaitMs, dlg.m_hWnd))
        << "no focus mark";
    ExpectFocusMark(unfocused, Shot(label.m_hWnd), row->thickness, row->gap);

    HWND tip = nullptr;
    for (HWND hwnd : pp::test::ThreadWindows(TOOLTIPS_CLASSA, false))
    {
        TTTOOLINFOA ti{};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        if (SendMessageA(hwnd, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)) &&
            ti.hwnd == label.m_hWnd)
            tip = hwnd;
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), MulDiv(400, dpi, 96))
        << "the tooltip's lines as wide as 400 pixels at 96 DPI";
    dlg.DestroyWindow();

    CStackTestDlg stack;
    ASSERT_TRUE(stack.Create(IDD_LINK_STACK, nullptr));
    RECT upper, lower;
    GetWindowRect(stack.m_upper.m_hWnd, &upper);
    GetWindowRect(stack.m_lower.m_hWnd, &lower);
    EXPECT_LE(upper.bottom, lower.top) << "links stacked as the demo's overlap";
    stack.DestroyWindow();
}

// ---- High contrast ----

// Wine 8 keeps no high-contrast flag (SPI_SETHIGHCONTRAST fails with ERROR_INVALID_SPI_VALUE
// and SPI_GETHIGHCONTRAST always answers off), so the system's answer is given here, where the
// program asks it; the colours are the system's own, set with SetSysColors.
bool g_bHighContrast = false;
pp::test::ImportHook* g_pSpiHook = nullptr;

BOOL WINAPI AnsweringSystemParametersInfoW(UINT action, UINT param, PVOID pv, UINT winIni)
{
    if (action == SPI_GETHIGHCONTRAST && pv != nullptr)
    {
        auto* hc = static_cast<HIGHCONTRASTW*>(pv);
        hc->dwFlags = HCF_AVAILABLE | (g_bHighContrast ? HCF_HIGHCONTRASTON : 0);
        hc->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    return g_pSpiHook->Original<decltype(&SystemParametersInfoW)>()(action, param, pv, winIni);
}

// The black scheme a user picks for high contrast: white text, yellow links, cyan selection.
const std::array<std::pair<int, COLORREF>, 8> kBlackScheme{{
    {COLOR_BTNFACE, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_HOTLIGHT, RGB(255, 255, 0)},
    {COLOR_HIGHLIGHT, RGB(26, 235, 255)},
    {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
    {COLOR_GRAYTEXT, RGB(63, 242, 63)},
}};

// The scheme's colours set for the test and the user's put back at the end, even on failure.
class LinkLabelHighContrast : public LinkLabelLook
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_hook.Installed()) << "the program does not ask SystemParametersInfoW";
        g_pSpiHook = &m_hook;
        for (std::size_t i = 0; i < kBlackScheme.size(); ++i)
        {
            m_ids[i] = kBlackScheme[i].first;
            m_saved[i] = GetSysColor(kBlackScheme[i].first);
        }
        LinkLabelLook::SetUp();
    }

    void TearDown() override
    {
        g_bHighContrast = false;
        SetSysColors(static_cast<int>(m_ids.size()), m_ids.data(), m_saved.data());
        LinkLabelLook::TearDown();
        g_pSpiHook = nullptr;
    }

    // As the system turns it on: the flag, then the scheme's colours (WM_SYSCOLORCHANGE).
    void TurnOn()
    {
        g_bHighContrast = true;
        std::array<COLORREF, kBlackScheme.size()> colours{};
        for (std::size_t i = 0; i < kBlackScheme.size(); ++i)
            colours[i] = kBlackScheme[i].second;
        SetSysColors(static_cast<int>(m_ids.size()), m_ids.data(), colours.data());
    }

    // Off again, the scheme's colours still in place: only WM_SETTINGCHANGE tells.
    void TurnOff()
    {
        g_bHighContrast = false;
        SendMessageA(m_dlg.m_hWnd, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    }

    pp::test::ImportHook m_hook{"user32.dll", "SystemParametersInfoW",
                                reinterpret_cast<const void*>(&AnsweringSystemParametersInfoW)};
    std::array<int, kBlackScheme.size()> m_ids{};
    std::array<COLORREF, kBlackScheme.size()> m_saved{};
};

// Waits until the label's text shows in that colour on that background, as the screen has it.
testing::AssertionResult ShowsTextOn(HWND label, COLORREF text, COLORREF background)
{
    std::vector<COLORREF> seen;
    if (PumpUntil(
            [&]
            {
                seen = ColoursByCount(ScreenCapture::OfWindow(label));
                return seen.size() >= 2 && seen[0] == background && seen[1] == text;
            },
            kWaitMs))
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure() << "the screen shows";
    for (std::size_t i = 0; i < std::min<std::size_t>(seen.size(), 3); ++i)
        failure << " " << std::hex << seen[i];
    return failure << " (most frequent first), not text " << text << " on " << background;
}

double ScreenContrast(HWND label)
{
    const std::vector<COLORREF> seen = ColoursByCount(ScreenCapture::OfWindow(label));
    return seen.size() >= 2 ? pathpicker::ContrastRatio(seen[0], seen[1]) : 1.0;
}

TEST_F(LinkLabelHighContrast, LinksDrawInTheSystemColoursReadablyAndTheClassicOnesReturn)
{
    CLinkLabel& set = m_dlg.m_left;
    CLinkLabel& plain = m_dlg.m_centre;
    // A caller's colour is for the classic look: high contrast wins over it.
    set.SetLinkColor(kGreen);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_TRUE(ShowsTextOn(set.m_hWnd, kGreen, face));
    ASSERT_TRUE(ShowsTextOn(plain.m_hWnd, kBlue, face));

    TurnOn();
    const COLORREF black = RGB(0, 0, 0);
    const struct
    {
        const char* label;
        CLinkLabel& control;
        bool visited;
        bool hovered;
        COLORREF text;
    } cases[] = {
        {"link, the caller's colour set", set, false, false, RGB(255, 255, 0)},
        {"link", plain, false, false, RGB(255, 255, 0)},
        {"visited", plain, true, false, RGB(255, 255, 0)},
        {"hover", plain, false, true, RGB(26, 235, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.control.MarkVisited(c.visited);
        if (c.hovered)
            pp::test::MoveMouseTo(pp::test::CenterOf(c.control.m_hWnd));
        EXPECT_TRUE(ShowsTextOn(c.control.m_hWnd, c.text, black));
        EXPECT_GE(ScreenContrast(c.control.m_hWnd), 4.5);
        if (c.hovered)
        {
            ASSERT_TRUE(pp::test::ParkPointer());
            EXPECT_TRUE(ShowsTextOn(c.control.m_hWnd, RGB(255, 255, 0), black)) << "left";
        }
        c.control.MarkVisited(FALSE);
    }

    TurnOff();
    EXPECT_TRUE(ShowsTextOn(set.m_hWnd, kGreen, black)) << "the caller's colour again";
    EXPECT_TRUE(ShowsTextOn(plain.m_hWnd, kBlue, black)) << "the fixed blue again";
    plain.MarkVisited(TRUE);
    EXPECT_TRUE(ShowsTextOn(plain.m_hWnd, kPurple, black));

    // And the user's own colours back (WM_SYSCOLORCHANGE): the classic face again.
    SetSysColors(static_cast<int>(m_ids.size()), m_ids.data(), m_saved.data());
    EXPECT_TRUE(ShowsTextOn(plain.m_hWnd, kPurple, face));
    EXPECT_TRUE(ShowsTextOn(set.m_hWnd, kGreen, face));
}

// ---- Dark mode, where the dialog allows it ----

// The user's choice of the dark theme for programs, set for the test and put back after it.
class AppsThemeScope
{
public:
    explicit AppsThemeScope(DWORD light)
    {
        if (RegCreateKeyExA(HKEY_CURRENT_USER,
                            "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                            nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &m_key,
                            nullptr) != ERROR_SUCCESS)
            return;
        DWORD size = sizeof m_old;
        DWORD type = 0;
        m_hadOld = RegQueryValueExA(m_key, "AppsUseLightTheme", nullptr, &type,
                                    reinterpret_cast<BYTE*>(&m_old), &size) == ERROR_SUCCESS &&
                   type == REG_DWORD;
        m_ok = RegSetValueExA(m_key, "AppsUseLightTheme", 0, REG_DWORD,
                              reinterpret_cast<BYTE*>(&light), sizeof light) == ERROR_SUCCESS;
    }
    ~AppsThemeScope()
    {
        if (!m_key)
            return;
        if (m_hadOld)
            RegSetValueExA(m_key, "AppsUseLightTheme", 0, REG_DWORD,
                           reinterpret_cast<BYTE*>(&m_old), sizeof m_old);
        else
            RegDeleteValueA(m_key, "AppsUseLightTheme");
        RegCloseKey(m_key);
    }
    AppsThemeScope(const AppsThemeScope&) = delete;
    AppsThemeScope& operator=(const AppsThemeScope&) = delete;

    bool ok() const { return m_ok; }

private:
    HKEY m_key = nullptr;
    DWORD m_old = 0;
    bool m_hadOld = false;
    bool m_ok = false;
};

TEST_F(LinkLabelLook, InADialogThatAllowsDarkModeLinksTakeTheDarkColoursReadably)
{
    CLinkLabel& set = m_dlg.m_left;
    CLinkLabel& plain = m_dlg.m_centre;
    set.SetLinkColor(kGreen);
    AppsThemeScope dark(0);
    ASSERT_TRUE(dark.ok());
    pathpicker::AllowDarkMode(m_dlg.m_hWnd, true);
    // What the system sends when the user changes the theme.
    SendMessageA(m_dlg.m_hWnd, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("ImmersiveColorSet"));

    const pathpicker::SystemColours system = pathpicker::CurrentSystemColours();
    const auto colour = [&](pathpicker::ColourRole role)
    { return RoleColour(role, pathpicker::ColourScheme::Dark, system); };
    const COLORREF face = colour(pathpicker::ColourRole::Face);
    const struct
    {
        const char* label;
        CLinkLabel& control;
        bool visited;
        pathpicker::ColourRole role;
    } cases[] = {
        {"link, the caller's colour set", set, false, pathpicker::ColourRole::Link},
        {"link", plain, false, pathpicker::ColourRole::Link},
        {"visited", plain, true, pathpicker::ColourRole::LinkVisited},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.control.MarkVisited(c.visited);
        EXPECT_TRUE(ShowsTextOn(c.control.m_hWnd, colour(c.role), face));
        EXPECT_GE(ScreenContrast(c.control.m_hWnd), 4.5);
        c.control.MarkVisited(FALSE);
    }

    // The dialog no longer allows it: the classic colours, the caller's among them.
    pathpicker::AllowDarkMode(m_dlg.m_hWnd, false);
    SendMessageA(m_dlg.m_hWnd, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("ImmersiveColorSet"));
    EXPECT_TRUE(ShowsTextOn(set.m_hWnd, kGreen, GetSysColor(COLOR_BTNFACE)));
    EXPECT_TRUE(ShowsTextOn(plain.m_hWnd, kBlue, GetSysColor(COLOR_BTNFACE)));
}
} // namespace
