// The demo's dialog in high contrast and in dark mode, as the screen shows it. In this
// process, so that what Wine cannot do is stood in for at the program's own imports: it
// refuses SPI_SETHIGHCONTRAST, and its window manager draws no dark frame.
#include "app/CDemoDlg.h"
#include "app/resource.h"

#include "tests/win/app/DemoControlIds.h"
#include "tests/win/support/ImportHook.h"
#include "tests/win/support/ModelessDialog.h"
#include "tests/win/support/SchemeSettings.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"
#include <pathpicker/framework/Palette.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace pp::test;
using pathpicker::ColourRole;
using pathpicker::ColourScheme;
using pathpicker::ContrastRatio;
using pathpicker::kReadableContrast;
using pathpicker::RoleColour;

namespace
{
const int kButtonIds[] = {kOpen, kSave, kBrowse, kClose};
// The focus mark lies 3 pixels in from a button's edge: looked at only inside it.
constexpr int kInsideFocusMark = 5;

// What the program asks of the window manager, seen on the way: dwmapi is looked up at run
// time, so its lookup (the program's import of GetProcAddress) hands out this recorder.
struct FrameCall
{
    HWND hwnd;
    DWORD attribute;
    BOOL value;
};
using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
using GetProcAddressFn = FARPROC(WINAPI*)(HMODULE, LPCSTR);
std::vector<FrameCall> g_frameCalls;
GetProcAddressFn g_realGetProcAddress = nullptr;
DwmSetWindowAttributeFn g_realDwmSetWindowAttribute = nullptr;
// An attribute the recorder refuses as an older system would, or 0.
DWORD g_refusedAttribute = 0;

HRESULT WINAPI RecordingDwmSetWindowAttribute(HWND hwnd, DWORD attribute, LPCVOID data, DWORD size)
{
    BOOL value = -1;
    if (data != nullptr && size == sizeof(BOOL))
        std::memcpy(&value, data, sizeof value);
    g_frameCalls.push_back({hwnd, attribute, value});
    if (attribute == g_refusedAttribute)
        return E_INVALIDARG;
    return g_realDwmSetWindowAttribute(hwnd, attribute, data, size);
}

FARPROC WINAPI RecordingGetProcAddress(HMODULE module, LPCSTR name)
{
    const FARPROC real = g_realGetProcAddress(module, name);
    if (real != nullptr && HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
        std::strcmp(name, "DwmSetWindowAttribute") == 0)
    {
        g_realDwmSetWindowAttribute =
            reinterpret_cast<DwmSetWindowAttributeFn>(reinterpret_cast<void*>(real));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&RecordingDwmSetWindowAttribute));
    }
    return real;
}

class FrameRecorder
{
public:
    FrameRecorder()
        : m_hook("kernel32.dll", "GetProcAddress",
                 reinterpret_cast<const void*>(&RecordingGetProcAddress))
    {
        g_realGetProcAddress = m_hook.Original<GetProcAddressFn>();
        g_frameCalls.clear();
        g_refusedAttribute = 0;
    }
    ~FrameRecorder() { g_refusedAttribute = 0; }
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;
    bool Installed() const { return m_hook.Installed(); }

private:
    ImportHook m_hook;
};

// The demo's dialog on the screen for one test.
// The demo with dark mode never enabled: what it was before dark mode existed.
class CLightOnlyDemoDlg : public CDemoDlg
{
public:
    CLightOnlyDemoDlg() { EnableDarkMode(FALSE); }
};

// The demo's dialog on the screen for one test.
template <class TDialog> class Shown
{
public:
    // The faces' grain comes from the C runtime's sequence: seeded alike, two dialogs paint
    // alike.
    explicit Shown(unsigned seed = 22)
    {
        ParkPointer();
        std::srand(seed);
        m_bOpen = OpenModeless(m_dlg, IDD_DEMO_DIALOG) != FALSE && WaitUntilDrawn(m_dlg.m_hWnd);
    }
    bool Open() const { return m_bOpen; }
    HWND Dialog() const { return m_dlg.m_hWnd; }
    HWND Control(int id) const { return GetDlgItem(m_dlg.m_hWnd, id); }
    TDialog& Dlg() { return m_dlg; }

    // What the dialog's client area shows.
    ScreenCapture Client() const
    {
        RECT rc;
        GetClientRect(Dialog(), &rc);
        MapWindowPoints(Dialog(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
        return ScreenCapture(rc);
    }

private:
    TDialog m_dlg;
    bool m_bOpen = false;
};
using ShownDemo = Shown<CDemoDlg>;

struct Contrast
{
    int textPixels = 0;
    double least = 21;
    COLORREF worst = 0;
};

ScreenCapture SettledShot(HWND hwnd)
{
    WaitUntilDrawn(hwnd);
    return ScreenCapture::OfWindow(hwnd);
}

// A button's caption against what is behind it, both read from the screen: the button is
// shown once with its caption and once with a blank one (the same layout), and every pixel of
// the box where the two differ is what stands behind the letters. The letters are smoothed, so
// only their cores are of the text colour itself; those are counted.
Contrast CaptionContrast(HWND button, COLORREF text)
{
    const ScreenCapture with = SettledShot(button);
    const std::string caption = WindowText(button);
    SetWindowTextA(button, " ");
    PumpUntil([&] { return !(ScreenCapture::OfWindow(button) == with); }, 15000);
    const ScreenCapture without = SettledShot(button);
    SetWindowTextA(button, caption.c_str());
    PumpUntil([&] { return ScreenCapture::OfWindow(button) == with; }, 15000);

    int left = with.Width(), right = -1, top = with.Height(), bottom = -1;
    for (int y = kInsideFocusMark; y < with.Height() - kInsideFocusMark; ++y)
        for (int x = kInsideFocusMark; x < with.Width() - kInsideFocusMark; ++x)
            if (with.At(x, y) != without.At(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Contrast c;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            if (with.At(x, y) == text)
                ++c.textPixels;
            const double ratio = ContrastRatio(text, without.At(x, y));
            if (ratio < c.least)
            {
                c.least = ratio;
                c.worst = without.At(x, y);
            }
        }
    return c;
}

// The least contrast between a text colour and any pixel of a button's face right of its
// caption, top row to bottom row, where only the generated face shows: the columns inside the
// focus mark, less the mark's own two rows.
double FaceContrast(const ScreenCapture& shot, COLORREF text)
{
    const int markTop = 3, markBottom = shot.Height() - 4;
    double least = 21;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = shot.Width() - 8; y != markTop && y != markBottom && x < shot.Width() - 4; ++x)
            least = std::min(least, ContrastRatio(text, shot.At(x, y)));
    return least;
}

// A link's text colour against its background, both read from the screen: the background is
// the label's most common colour, its pixels clear of every other (the letters and their
// smoothed edges); the text colour must be there, in the underline and the letters' cores.
Contrast LinkContrast(HWND label, COLORREF text)
{
    const ScreenCapture shot = SettledShot(label);
    std::map<COLORREF, int> counts;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            ++counts[shot.At(x, y)];
    const COLORREF background =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    const auto clear = [&](int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int nx = std::clamp(x + dx, 0, shot.Width() - 1);
                const int ny = std::clamp(y + dy, 0, shot.Height() - 1);
                if (shot.At(nx, ny) != background)
                    return false;
            }
        return true;
    };
    Contrast c;
    c.textPixels = counts[text];
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (clear(x, y) && ContrastRatio(text, shot.At(x, y)) < c.least)
            {
                c.least = ContrastRatio(text, shot.At(x, y));
                c.worst = shot.At(x, y);
            }
    return c;
}

// Whether a button's face shows no tint: in the black scheme, whose button colours are greys,
// every pixel of it right of the caption is grey.
bool FaceIsUntinted(const ScreenCapture& shot)
{
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = shot.Width() - 8; x < shot.Width() - 4; ++x)
        {
            const COLORREF c = shot.At(x, y);
            if (GetRValue(c) != GetBValue(c) || GetGValue(c) != GetBValue(c))
                return false;
        }
    return true;
}

// The dialog's own background, in the corner below the buttons and right of the links.
COLORREF Background(const ScreenCapture& client)
{
    return client.At(client.Width() - 3, client.Height() - 3);
}

pathpicker::Colour DarkRole(ColourRole role)
{
    return RoleColour(role, ColourScheme::Dark, pathpicker::SystemColours{});
}
} // namespace

TEST(DemoHighContrast, ButtonCaptionsReadFromTheScreenKeepTheirContrast)
{
    SystemColoursSet black(HighContrastBlack());
    ASSERT_TRUE(black.Set());
    HighContrastOn hc;
    ASSERT_TRUE(hc.On());
    ShownDemo demo;
    ASSERT_TRUE(demo.Open());
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    // The dialog stands on the user's face colour.
    EXPECT_EQ(Background(demo.Client()), GetSysColor(COLOR_BTNFACE));
    for (int id : kButtonIds)
    {
        SCOPED_TRACE(WindowText(demo.Control(id)));
        const Contrast c = CaptionContrast(demo.Control(id), text);
        EXPECT_GT(c.textPixels, 5) << "no caption in the system's text colour";
        EXPECT_GE(c.least, kReadableContrast) << "behind the caption: " << std::hex << c.worst;
    }
}

TEST(DemoHighContrast, OffAgainTheDialogPaintsAsBeforePixelForPixel)
{
    std::optional<ScreenCapture> before;
    {
        ShownDemo demo;
        ASSERT_TRUE(demo.Open());
        before = demo.Client();
    }
    {
        SystemColoursSet black(HighContrastBlack());
        HighContrastOn hc;
        ShownDemo demo;
        ASSERT_TRUE(demo.Open());
        EXPECT_FALSE(demo.Client() == *before) << "high contrast changed nothing";
        for (int id : kButtonIds)
            EXPECT_TRUE(FaceIsUntinted(SettledShot(demo.Control(id))))
                << WindowText(demo.Control(id)) << ": the caller's tint over the user's colours";
    }
    ShownDemo after;
    ASSERT_TRUE(after.Open());
    EXPECT_TRUE(after.Client() == *before);
}

TEST(DemoDark, FrameIsAskedDarkAndTheFacesKeepDarkTextReadable)
{
    AppsTheme dark(0);
    FrameRecorder frames;
    ASSERT_TRUE(frames.Installed());
    ShownDemo demo;
    ASSERT_TRUE(demo.Open());
    ASSERT_EQ(g_frameCalls.size(), 1u);
    EXPECT_EQ(g_frameCalls[0].hwnd, demo.Dialog());
    EXPECT_EQ(g_frameCalls[0].attribute, 20u) << "DWMWA_USE_IMMERSIVE_DARK_MODE";
    EXPECT_EQ(g_frameCalls[0].value, TRUE);

    const ScreenCapture client = demo.Client();
    EXPECT_EQ(Background(client), DarkRole(ColourRole::Face));
    for (int id : kButtonIds)
    {
        SCOPED_TRACE(WindowText(demo.Control(id)));
        const ScreenCapture shot = ScreenCapture::OfWindow(demo.Control(id));
        for (ColourRole role : {ColourRole::Text, ColourRole::DisabledText})
            EXPECT_GE(FaceContrast(shot, DarkRole(role)), kReadableContrast)
                << "role " << int(role);
    }
}

TEST(DemoDark, AnOlderSystemIsAskedWithTheOlderAttribute)
{
    AppsTheme dark(0);
    FrameRecorder frames;
    g_refusedAttribute = 20;
    ShownDemo demo;
    ASSERT_TRUE(demo.Open());
    ASSERT_EQ(g_frameCalls.size(), 2u);
    EXPECT_EQ(g_frameCalls[1].attribute, 19u);
    EXPECT_EQ(g_frameCalls[1].value, TRUE);
}

TEST(DemoDark, TurnedOffWhileShownTheFrameAndBackgroundGoLightAgain)
{
    AppsTheme theme(0);
    FrameRecorder frames;
    ShownDemo demo;
    ASSERT_TRUE(demo.Open());
    ASSERT_EQ(Background(demo.Client()), DarkRole(ColourRole::Face));
    theme.Write(1);
    SendMessageA(demo.Dialog(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("ImmersiveColorSet"));
    ASSERT_TRUE(
        PumpUntil([&] { return Background(demo.Client()) == GetSysColor(COLOR_BTNFACE); }, 15000))
        << std::hex << Background(demo.Client());
    ASSERT_EQ(g_frameCalls.size(), 2u);
    EXPECT_EQ(g_frameCalls[1].attribute, 20u);
    EXPECT_EQ(g_frameCalls[1].value, FALSE);
}

TEST(DemoDark, DisabledByTheCallerWhileShownTheDialogGoesLight)
{
    AppsTheme dark(0);
    FrameRecorder frames;
    ShownDemo demo;
    ASSERT_TRUE(demo.Open());
    ASSERT_EQ(Background(demo.Client()), DarkRole(ColourRole::Face));
    demo.Dlg().EnableDarkMode(FALSE);
    ASSERT_TRUE(
        PumpUntil([&] { return Background(demo.Client()) == GetSysColor(COLOR_BTNFACE); }, 15000))
        << std::hex << Background(demo.Client());
    ASSERT_EQ(g_frameCalls.size(), 2u);
    EXPECT_EQ(g_frameCalls[1].value, FALSE);
}

TEST(DemoDark, OffTheDialogAsksNothingAndPaintsAsOneThatNeverAllowedIt)
{
    std::optional<ScreenCapture> never;
    {
        AppsTheme dark(0);
        Shown<CLightOnlyDemoDlg> light;
        ASSERT_TRUE(light.Open());
        never.emplace(light.Client());
    }
    for (std::optional<DWORD> value : {std::optional<DWORD>(1), std::optional<DWORD>()})
    {
        SCOPED_TRACE(value ? "AppsUseLightTheme 1" : "no AppsUseLightTheme");
        AppsTheme light(value);
        FrameRecorder frames;
        ShownDemo demo;
        ASSERT_TRUE(demo.Open());
        EXPECT_TRUE(g_frameCalls.empty()) << "attribute " << g_frameCalls[0].attribute;
        EXPECT_TRUE(demo.Client() == *never);
    }
}

TEST(DemoHighContrast, TurnedOnAndOffWhileShownTheButtonsFollow)
{
    ShownDemo demo;
    ASSERT_TRUE(demo.Open());
    const COLORREF background = Background(demo.Client());
    {
        HighContrastOn hc;
        // The system tells every top-level window; the dialog passes it to its controls.
        SystemColoursSet blackScheme(HighContrastBlack());
        // Untinted, and black in the middle: made again from the user's colours.
        const auto black = [](const ScreenCapture& shot)
        {
            const COLORREF middle = shot.At(shot.Width() - 6, shot.Height() / 2);
            return FaceIsUntinted(shot) && GetRValue(middle) < 32;
        };
        for (int id : kButtonIds)
            EXPECT_TRUE(
                PumpUntil([&] { return black(ScreenCapture::OfWindow(demo.Control(id))); }, 15000))
                << WindowText(demo.Control(id)) << ": not made again for the user's colours";
        for (int id : kButtonIds)
        {
            SCOPED_TRACE(WindowText(demo.Control(id)));
            const Contrast c = CaptionContrast(demo.Control(id), GetSysColor(COLOR_BTNTEXT));
            EXPECT_GT(c.textPixels, 5) << "no caption in the system's text colour";
            EXPECT_GE(c.least, kReadableContrast) << "behind the caption: " << std::hex << c.worst;
        }
    }
    // Off again: the faces tinted as before, on the classic colours.
    for (int id : kButtonIds)
        EXPECT_TRUE(PumpUntil(
            [&] { return !FaceIsUntinted(ScreenCapture::OfWindow(demo.Control(id))); }, 15000))
            << WindowText(demo.Control(id));
    EXPECT_EQ(Background(demo.Client()), background);
}

TEST(DemoHighContrast, LinksAreTheHotTrackColourAndReadable)
{
    SystemColoursSet black(HighContrastBlack());
    HighContrastOn hc;
    ShownDemo demo;
    ASSERT_TRUE(demo.Open());
    for (int id : {kEmailLink, kHomePageLink})
    {
        SCOPED_TRACE(WindowText(demo.Control(id)));
        const Contrast c = LinkContrast(demo.Control(id), GetSysColor(COLOR_HOTLIGHT));
        EXPECT_GT(c.textPixels, 20) << "no link in COLOR_HOTLIGHT";
        EXPECT_GE(c.least, kReadableContrast) << "behind the link: " << std::hex << c.worst;
    }
}

TEST(DemoDark, CaptionsAndLinksReadFromTheScreenKeepTheirContrast)
{
    AppsTheme dark(0);
    ShownDemo demo;
    ASSERT_TRUE(demo.Open());
    for (int id : kButtonIds)
    {
        SCOPED_TRACE(WindowText(demo.Control(id)));
        const Contrast c = CaptionContrast(demo.Control(id), DarkRole(ColourRole::Text));
        EXPECT_GT(c.textPixels, 5) << "no caption in the dark text colour";
        EXPECT_GE(c.least, kReadableContrast) << "behind the caption: " << std::hex << c.worst;
    }
    for (int id : {kEmailLink, kHomePageLink})
    {
        SCOPED_TRACE(WindowText(demo.Control(id)));
        const Contrast c = LinkContrast(demo.Control(id), DarkRole(ColourRole::Link));
        EXPECT_GT(c.textPixels, 20) << "no link in the dark link colour";
        EXPECT_GE(c.least, kReadableContrast) << "behind the link: " << std::hex << c.worst;
        EXPECT_EQ(c.worst, DarkRole(ColourRole::Face)) << "the link stands on the dialog's face";
    }
}
