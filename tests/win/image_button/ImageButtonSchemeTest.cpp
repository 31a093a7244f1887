// What the system's look and a screen reader meet: high contrast set and put back, the
// events of enabling and disabling, and the focus mark beside an icon, read from the screen.
#include "ButtonHarness.h"
#include "ImageButtonTestIds.h"

#include <pathpicker/framework/Palette.h>
#include "tests/win/support/AccessibleReader.h"
#include "tests/win/support/ImportHook.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

using namespace imgbtn_test;
using pp::test::ScreenCapture;

namespace
{
constexpr DWORD kPaintTimeoutMs = 15000;

ScreenCapture WaitForScreen(HWND hwnd, const std::function<bool(const ScreenCapture&)>& want,
                            bool* seen)
{
    ScreenCapture last = ScreenCapture::OfWindow(hwnd);
    *seen = pp::test::PumpUntil(
        [&]
        {
            last = ScreenCapture::OfWindow(hwnd);
            return want(last);
        },
        kPaintTimeoutMs);
    return last;
}

int Count(const ScreenCapture& s, COLORREF c)
{
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            n += s.At(x, y) == c ? 1 : 0;
    return n;
}

// The colours on the screen over a window, most frequent first, for failure messages.
std::string Colours(const ScreenCapture& s)
{
    std::map<COLORREF, int> counts;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            ++counts[s.At(x, y)];
    std::ostringstream out;
    for (const auto& [colour, n] : counts)
        out << Hex(colour) << " x" << n << " ";
    return out.str();
}

using SystemParametersInfoFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
SystemParametersInfoFn g_realSystemParametersInfo = nullptr;

BOOL WINAPI HighContrastAnsweredOn(UINT action, UINT param, PVOID data, UINT flags)
{
    const BOOL result = g_realSystemParametersInfo(action, param, data, flags);
    if (action == SPI_GETHIGHCONTRAST && result && data)
        static_cast<HIGHCONTRASTW*>(data)->dwFlags |= HCF_HIGHCONTRASTON;
    return result;
}

// A black, white and yellow high-contrast scheme, on while asked and put back when the test
// ends, the flag and every colour it changed, whatever the test did. Wine 8 refuses
// SPI_SETHIGHCONTRAST (ERROR_INVALID_SPI_VALUE) and answers "off" whatever was set; there the
// program's own question is answered "on" at its import of SystemParametersInfoW.
class HighContrastScheme
{
public:
    static constexpr COLORREF kFace = RGB(0, 0, 0);
    static constexpr COLORREF kText = RGB(255, 255, 255);
    static constexpr COLORREF kGrayText = RGB(255, 255, 0);
    static constexpr COLORREF kShadow = RGB(128, 128, 128);

    HighContrastScheme()
    {
        for (int i = 0; i < kCount; ++i)
            m_old[i] = ::GetSysColor(kIndices[i]);
    }
    ~HighContrastScheme() { Off(); }
    HighContrastScheme(const HighContrastScheme&) = delete;
    HighContrastScheme& operator=(const HighContrastScheme&) = delete;

    bool On()
    {
        HIGHCONTRASTW hc{};
        hc.cbSize = sizeof hc;
        ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0);
        m_bWasOn = (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
        hc.dwFlags |= HCF_HIGHCONTRASTON;
        hc.lpszDefaultScheme = nullptr;
        m_bSetForReal = ::SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof hc, &hc, 0) != FALSE;
        if (!m_bSetForReal)
        {
            m_hook.emplace("user32.dll", "SystemParametersInfoW",
                           reinterpret_cast<const void*>(&HighContrastAnsweredOn));
            g_realSystemParametersInfo = m_hook->Original<SystemParametersInfoFn>();
        }
        m_bOn = true;
        // The colour change reaches every top-level window, which passes it to its controls.
        const COLORREF scheme[kCount] = {kFace, kText, kGrayText, kText, kShadow, kFace, kText};
        return (m_bSetForReal || m_hook->Installed()) && ::SetSysColors(kCount, kIndices, scheme);
    }
    void Off()
    {
        if (!m_bOn)
            return;
        m_bOn = false;
        m_hook.reset();
        if (m_bSetForReal && !m_bWasOn)
        {
            HIGHCONTRASTW hc{};
            hc.cbSize = sizeof hc;
            ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0);
            hc.dwFlags &= ~DWORD(HCF_HIGHCONTRASTON);
            hc.lpszDefaultScheme = nullptr;
            ::SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof hc, &hc, 0);
        }
        ::SetSysColors(kCount, kIndices, m_old);
    }

private:
    static constexpr int kCount = 7;
    static constexpr int kIndices[kCount] = {COLOR_BTNFACE,      COLOR_BTNTEXT,   COLOR_GRAYTEXT,
                                             COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_WINDOW,
                                             COLOR_WINDOWTEXT};
    COLORREF m_old[kCount] = {};
    bool m_bOn = false;
    bool m_bWasOn = false;
    bool m_bSetForReal = false;
    std::optional<pp::test::ImportHook> m_hook;
};

class ImageButtonHighContrast : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Open()); }

    HighContrastScheme m_scheme;
    TestDialog m_dlg;
};

TEST_F(ImageButtonHighContrast, ADisabledCaptionIsInTheGreyTextColourAndReadsAgainstTheFace)
{
    // The colours are the system's, never set by the caller.
    ProbeButton& b = m_dlg.m_btnPlain;
    b.EnableWindow(FALSE);
    const COLORREF classicFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF classicShadow = ::GetSysColor(COLOR_BTNSHADOW);
    bool seen = false;
    ScreenCapture s = WaitForScreen(
        b.m_hWnd, [&](const ScreenCapture& c) { return Count(c, classicShadow) > 20; }, &seen);
    ASSERT_TRUE(seen) << "embossed before: " << Colours(s);

    ASSERT_TRUE(m_scheme.On());
    using HC = HighContrastScheme;
    s = WaitForScreen(
        b.m_hWnd,
        [&](const ScreenCapture& c)
        { return c.At(4, 4) == HC::kFace && Count(c, HC::kGrayText) > 20; },
        &seen);
    EXPECT_TRUE(seen) << "the system's face, the caption in grey text: " << Colours(s);
    EXPECT_EQ(Count(s, HC::kText) + Count(s, HC::kShadow), 0)
        << "no embossed copies in highlight and shadow: " << Colours(s);
    const double ratio = pathpicker::ContrastRatio(s.At(4, 4), HC::kGrayText);
    EXPECT_GE(ratio, 4.5) << "the caption against the face behind it, from the screen";

    // An enabled button follows the scheme too: its face was never the caller's.
    const ScreenCapture enabled = ScreenCapture::OfWindow(m_dlg.m_btnBlank.m_hWnd);
    EXPECT_EQ(Hex(enabled.At(4, 4)), Hex(HC::kFace));

    m_scheme.Off();
    s = WaitForScreen(
        b.m_hWnd,
        [&](const ScreenCapture& c)
        {
            return c.At(4, 4) == classicFace && Count(c, classicShadow) > 20 &&
                   Count(c, HC::kGrayText) == 0;
        },
        &seen);
    EXPECT_TRUE(seen) << "off again: the classic face and the embossed caption: " << Colours(s);
}

TEST(ImageButtonEvents, AScreenReaderHearsWhenAButtonIsDisabledAndEnabled)
{
    TestDialog dlg;
    ASSERT_TRUE(dlg.Open());
    const HWND h = dlg.m_btnPlain.m_hWnd;
    pp::test::WinEventLog events(::GetCurrentProcessId());
    ASSERT_TRUE(events.Hooked());
    dlg.m_btnPlain.EnableWindow(FALSE);
    EXPECT_TRUE(pp::test::WinEventLog::WaitFor(EVENT_OBJECT_STATECHANGE, h)) << "disabled";
    EXPECT_TRUE(pp::test::ReadFacts(h).state & STATE_SYSTEM_UNAVAILABLE);
    const int afterDisable = pp::test::WinEventLog::Count(EVENT_OBJECT_STATECHANGE, h);
    dlg.m_btnPlain.EnableWindow(TRUE);
    EXPECT_TRUE(pp::test::PumpUntil(
        [&] { return pp::test::WinEventLog::Count(EVENT_OBJECT_STATECHANGE, h) > afterDisable; },
        kPaintTimeoutMs))
        << "enabled";
    EXPECT_FALSE(pp::test::ReadFacts(h).state & STATE_SYSTEM_UNAVAILABLE);
}

TEST(ImageButtonFocusMark, NoPixelOfTheMarkIsTheIcons)
{
    // A focused flat button with its mark on: the icon at 3 reaches the mark's left side.
    TestDialog dlg;
    ASSERT_TRUE(dlg.Open());
    ProbeButton& b = dlg.m_btnPlain;
    const COLORREF red = RGB(255, 0, 0);
    b.SetFlatFocusMark(TRUE);
    ASSERT_EQ(b.SetIcons(IDI_TEST_RED, 0), 0u);
    ::SetFocus(b.m_hWnd);
    const RECT r = ClientRectOf(b.m_hWnd);
    const RECT mark{3, 3, r.right - 3, r.bottom - 3};
    const int iconTop = (r.bottom - 32) / 2;
    bool seen = false;
    const COLORREF face = b.m_crIdleFace;
    const auto drawn = [&](const ScreenCapture& c)
    {
        int dots = 0;
        for (int y = iconTop; y < iconTop + 32; ++y)
            dots += c.At(mark.right - 1, y) != face ? 1 : 0;
        return c.At(4, iconTop) == red && dots > 0;
    };
    const ScreenCapture s = WaitForScreen(b.m_hWnd, drawn, &seen);
    ASSERT_TRUE(seen) << "the icon and the mark are drawn: " << Colours(s);
    // On the mark's left side, over the icon's rows, only what the mark leaves on the face:
    // the colours its right side shows at the same rows.
    std::map<COLORREF, int> onFace;
    for (int y = iconTop; y < iconTop + 32; ++y)
        ++onFace[s.At(mark.right - 1, y)];
    int iconPixels = 0;
    for (int y = iconTop; y < iconTop + 32; ++y)
        iconPixels += onFace.count(s.At(mark.left, y)) ? 0 : 1;
    EXPECT_EQ(iconPixels, 0) << "pixels of the mark's left side that are not the mark on the face; "
                             << "column 3 reads " << Hex(s.At(mark.left, iconTop)) << ", "
                             << Hex(s.At(mark.left, iconTop + 1));
    EXPECT_EQ(s.At(mark.left + 1, iconTop), red) << "the icon goes on beside the mark";
}
} // namespace
