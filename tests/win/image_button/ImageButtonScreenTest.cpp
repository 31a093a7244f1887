/*
 * Drives real buttons in a test dialog with pointer moves, clicks, sent messages and setter calls,
 * and judges the outcome by pixels captured from the screen. The fixture opens the dialog and
 * gives four buttons distinct idle and hot colours; a test then acts, and WaitForScreen pumps
 * messages and captures again until a predicate such as Idle or Lit accepts the picture. InkOf
 * measures a caption by its exact colour, which gives both its size and its place. The pointer,
 * the mouse button and the capture outlive a dialog, so TearDown puts them back, and tests running
 * at once on the same desktop would disturb each other. The last three tests do without the
 * fixture, because they need a button whose colours nobody has set.
 */
#include "ButtonHarness.h"
#include "ImageButtonTestIds.h"

#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>

using namespace imgbtn_test;
using pp::test::ScreenCapture;

// What the user sees: every reading comes from the screen after the real message, so a state
// change that is not followed by a repaint leaves the old picture and the reading fails.
namespace
{
// The four colours differ from one another, so one face pixel or one ink count tells which state
// was painted. InkOf compares exact values, so a colour shared by two roles would make Idle and
// Lit ambiguous.
constexpr COLORREF kIdleFace = RGB(200, 0, 0);
constexpr COLORREF kHotFace = RGB(0, 0, 200);
constexpr COLORREF kIdleText = RGB(0, 90, 0);
constexpr COLORREF kHotText = RGB(250, 250, 0);
// A safety net: a window of this process shows a repaint at once, but later on a loaded machine.
constexpr DWORD kPaintTimeoutMs = 15000;

// The ink of one colour on the screen over a window.
struct Ink
{
    int count = 0;
    // The box starts inside out, so the first matching pixel sets all four sides. With a count of
    // 0 it stays that way and means nothing; look at the count first.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

// Scans the whole capture and matches the colour exactly, so blended pixels at the edge of a glyph
// are not counted.
Ink InkOf(const ScreenCapture& s, COLORREF c)
{
    Ink ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == c)
            {
                ++ink.count;
                ink.box.left = std::min<LONG>(ink.box.left, x);
                ink.box.top = std::min<LONG>(ink.box.top, y);
                // Right and bottom are exclusive, as is usual for a RECT: a single pixel at (5, 7)
                // gives the box {5, 7, 6, 8}.
                ink.box.right = std::max<LONG>(ink.box.right, x + 1);
                ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
            }
    return ink;
}

// Reports the same points and inks that Idle and Lit test, so a failure message shows which of
// their conditions was missed.
std::string Describe(const ScreenCapture& s)
{
    std::ostringstream out;
    out << "corner " << Hex(s.At(0, 0)) << ", face " << Hex(s.At(4, 4)) << ", idle text "
        << InkOf(s, kIdleText).count << " px, hot text " << InkOf(s, kHotText).count << " px";
    return out.str();
}

// Injects the button event into the system's input without moving the pointer: it lands wherever
// the pointer is, so the caller must have placed it first.
void SendMouseButton(DWORD flags)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    ::SendInput(1, &in, sizeof(in));
}

class ImageButtonScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(m_dlg.Open());
        for (int id : {IDC_PLAIN, IDC_CHECK, IDC_DEFAULT, IDC_BLANK})
        {
            m_dlg.Button(id).SetIdleColors(kIdleFace, kIdleText, FALSE);
            m_dlg.Button(id).SetHotColors(kHotFace, kHotText, FALSE);
        }
        // One invalidation of the dialog with all its children shows the new colours of all four
        // buttons; the short pump after it lets those paints run before a test begins.
        m_dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        pp::test::PumpFor(50);
    }
    // Runs after a failed assertion too. A test that stops between button down and button up would
    // otherwise leave the button held, and a pointer left over the dialog could light a button of
    // the next test.
    void TearDown() override
    {
        SendMouseButton(MOUSEEVENTF_LEFTUP);
        ParkPointer();
        ::ReleaseCapture();
    }

    static void ParkPointer()
    {
        // The last pixel of the primary screen: at 1024 by 768 that is (1023, 767).
        pp::test::MoveMouseTo(
            {::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});
    }

    // A point of the dialog's own background, beside the buttons.
    POINT OnTheDialog() const
    {
        POINT p{3, 3};
        ::ClientToScreen(m_dlg.m_hWnd, &p);
        return p;
    }

    // Waits until the screen over the button shows what the predicate wants; returns the last
    // reading either way, so a failure reports what was seen.
    static ScreenCapture
    WaitForScreen(HWND button, const std::function<bool(const ScreenCapture&)>& want, bool* seen)
    {
        ScreenCapture last = ScreenCapture::OfWindow(button);
        *seen = pp::test::PumpUntil(
            [&]
            {
                // The reading that is judged is also the one returned, so later checks in the test
                // look at exactly the picture the predicate accepted and not at a newer one.
                last = ScreenCapture::OfWindow(button);
                return want(last);
            },
            kPaintTimeoutMs);
        return last;
    }

    // The corner having the face colour means that no border is drawn. More than 20 pixels of idle
    // text rule out a face painted without its caption, and no hot text rules out remains of the
    // lit picture.
    static bool Idle(const ScreenCapture& s)
    {
        return s.At(4, 4) == kIdleFace && s.At(0, 0) == kIdleFace &&
               InkOf(s, kIdleText).count > 20 && InkOf(s, kHotText).count == 0;
    }
    // The counterpart of Idle: the corner now shows the highlight of the flat border. The two
    // can't both hold, since they ask for different face colours at (4, 4).
    static bool Lit(const ScreenCapture& s)
    {
        return s.At(4, 4) == kHotFace && s.At(0, 0) == ::GetSysColor(COLOR_BTNHIGHLIGHT) &&
               InkOf(s, kHotText).count > 20 && InkOf(s, kIdleText).count == 0;
    }

    // Lit by a move message with the pointer parked elsewhere, so no real move undoes it.
    static void LightWithTheMove(ProbeButton& b)
    {
        const RECT r = ClientRectOf(b.m_hWnd);
        b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
        // A fatal failure ends only this helper, not the test that called it; the callers' own
        // wait for the screen then fails as well.
        ASSERT_TRUE(b.m_bHover);
    }

    // Uses the real pointer, so the button stays under it afterwards: a press that follows lands
    // on the button, and a later move away is a real leave. As in the helper above, a failed
    // assertion returns to the caller without stopping the test.
    void LightWithThePointer(ProbeButton& b)
    {
        pp::test::MoveMouseTo(pp::test::CenterOf(b.m_hWnd));
        bool seen = false;
        const ScreenCapture s = WaitForScreen(b.m_hWnd, Lit, &seen);
        ASSERT_TRUE(seen) << "the pointer on the flat button lights it: " << Describe(s);
    }

    // A fixture object is made for each test, so every test starts with a new dialog and no button
    // state carries over.
    TestDialog m_dlg;
};

TEST_F(ImageButtonScreen, PointerEnteringLightsTheButtonAndLeavingPutsItOut)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    bool seen = false;
    ScreenCapture s = WaitForScreen(b.m_hWnd, Idle, &seen);
    ASSERT_TRUE(seen) << "at rest: idle face, no border, idle caption: " << Describe(s);

    LightWithThePointer(b);

    pp::test::MoveMouseTo(OnTheDialog());
    s = WaitForScreen(b.m_hWnd, Idle, &seen);
    EXPECT_TRUE(seen) << "the pointer left: " << Describe(s);

    // The first leave has put the button out, so it is lit again before the second way of leaving:
    // straight onto another control instead of the dialog's background.
    LightWithThePointer(b);
    pp::test::MoveMouseTo(pp::test::CenterOf(m_dlg.m_btnBlank.m_hWnd));
    s = WaitForScreen(b.m_hWnd, Idle, &seen);
    EXPECT_TRUE(seen) << "the pointer went on to the next button: " << Describe(s);
}

TEST_F(ImageButtonScreen, LitButtonGoesOutWhenTheHoverEnds)
{
    // Lit by a move message with the pointer parked: the system's own move after a capture
    // change would light a button under the pointer again.
    const struct
    {
        const char* label;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"cancel mode", WM_CANCELMODE, 0},
        {"deactivated", WM_ACTIVATE, WA_INACTIVE},
        {"focus lost", WM_KILLFOCUS, 0},
    };
    ProbeButton& b = m_dlg.m_btnPlain;
    const RECT r = ClientRectOf(b.m_hWnd);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
        bool seen = false;
        ScreenCapture s = WaitForScreen(b.m_hWnd, Lit, &seen);
        ASSERT_TRUE(seen) << "lit: " << Describe(s);
        // The message is sent directly to the button, so the case tests its handler alone; the
        // dialog isn't really deactivated and the focus doesn't really move.
        b.SendMessage(c.message, c.wParam, 0);
        s = WaitForScreen(b.m_hWnd, Idle, &seen);
        EXPECT_TRUE(seen) << Describe(s);
        ::ReleaseCapture();
        // Together with the release above, this ends any capture left from the case and lets the
        // resulting messages run before the next case lights the button.
        pp::test::PumpFor(20);
    }
}

TEST_F(ImageButtonScreen, DisablingALitButtonShowsItGreyedAndUnlit)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    LightWithThePointer(b);
    b.EnableWindow(FALSE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    bool seen = false;
    ScreenCapture s = WaitForScreen(
        b.m_hWnd,
        [&](const ScreenCapture& c)
        {
            // An embossed caption leaves ink in the shadow colour and none in either caption
            // colour. Asking for both catches a caption that is still drawn in its normal colours
            // as well as one that is missing.
            return c.At(4, 4) == kIdleFace && InkOf(c, shadow).count > 20 &&
                   InkOf(c, kHotText).count + InkOf(c, kIdleText).count == 0;
        },
        &seen);
    EXPECT_TRUE(seen) << "idle face, embossed caption: " << Describe(s);

    // The pointer still rests on the button from lighting it. It has to go before the button is
    // enabled, since a further move over an enabled button would light it and Idle would not hold.
    ParkPointer();
    b.EnableWindow(TRUE);
    s = WaitForScreen(b.m_hWnd, Idle, &seen);
    EXPECT_TRUE(seen) << "enabled again: " << Describe(s);
}

TEST_F(ImageButtonScreen, CheckStateShowsAsPressedAfterAClickAndAfterSetChecked)
{
    // The raised look keeps hover out of the picture: pressed is the hot face in a shadow
    // outline, released the idle face in the raised edge.
    ProbeButton& b = m_dlg.m_btnCheck;
    b.SetFlatLook(FALSE);
    // The click gives the focus, so (0,0) is the black frame and (4,4) lies on the mark.
    const auto shows = [](const ScreenCapture& s, BOOL checked)
    {
        return checked ? s.At(6, 6) == kHotFace && s.At(1, 1) == ::GetSysColor(COLOR_BTNSHADOW)
                       : s.At(6, 6) == kIdleFace && s.At(1, 1) == ::GetSysColor(COLOR_BTNHIGHLIGHT);
    };
    // The steps run in order on one button, each starting from the state the one before left:
    // unchecked, checked, unchecked, checked, unchecked. Moving or dropping a click changes what
    // the next click should give.
    const struct
    {
        const char* label;
        std::function<void()> act;
        BOOL checked;
    } steps[] = {
        {"clicked: checked", [&] { pp::test::ClickAt(pp::test::CenterOf(b.m_hWnd)); }, TRUE},
        {"clicked again: unchecked", [&] { pp::test::ClickAt(pp::test::CenterOf(b.m_hWnd)); },
         FALSE},
        {"SetChecked(TRUE)", [&] { b.SetChecked(TRUE); }, TRUE},
        {"SetChecked(FALSE)", [&] { b.SetChecked(FALSE); }, FALSE},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.label);
        step.act();
        ParkPointer();
        // The state is tested apart from the picture, so a failure tells a wrong check state from
        // a missing repaint.
        EXPECT_EQ(b.GetChecked(), step.checked);
        bool seen = false;
        const ScreenCapture s = WaitForScreen(
            b.m_hWnd, [&](const ScreenCapture& c) { return shows(c, step.checked); }, &seen);
        EXPECT_TRUE(seen) << "(1,1) " << Hex(s.At(1, 1)) << ", face " << Hex(s.At(6, 6));
    }
}

TEST_F(ImageButtonScreen, PressedCaptionMovesOnePixelDownAndRight)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    LightWithThePointer(b);
    // Taken while the button is lit, because the pressed caption is also in the hot text colour;
    // the two inks can then be compared pixel for pixel.
    const Ink up = InkOf(ScreenCapture::OfWindow(b.m_hWnd), kHotText);

    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    bool seen = false;
    const ScreenCapture s = WaitForScreen(
        b.m_hWnd,
        [](const ScreenCapture& c) { return c.At(0, 0) == ::GetSysColor(COLOR_BTNSHADOW); }, &seen);
    ASSERT_TRUE(seen) << "the press shows the sunken border: " << Describe(s);
    const Ink down = InkOf(s, kHotText);
    // The pressed picture is already held in the capture, so the button can be let go before the
    // comparisons.
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    pp::test::PumpFor(30);

    EXPECT_EQ(down.count, up.count) << "the same caption";
    // All four sides must move by one with the ink count unchanged, which shows a shift of the
    // whole caption without clipping: a box of {20, 10, 60, 22} has to become {21, 11, 61, 23}.
    EXPECT_EQ(down.box.left, up.box.left + 1);
    EXPECT_EQ(down.box.top, up.box.top + 1);
    EXPECT_EQ(down.box.right, up.box.right + 1);
    EXPECT_EQ(down.box.bottom, up.box.bottom + 1);
}

TEST_F(ImageButtonScreen, CheckedCaptionDoesNotMove)
{
    ProbeButton& b = m_dlg.m_btnCheck;
    bool seen = false;
    ScreenCapture s = WaitForScreen(b.m_hWnd, Idle, &seen);
    ASSERT_TRUE(seen) << Describe(s);
    // The caption changes colour when checked, so the idle ink before is compared with the hot ink
    // after. Equal counts and an equal top left corner mean the same glyphs in the same place.
    const Ink unchecked = InkOf(s, kIdleText);
    b.SetChecked(TRUE);
    s = WaitForScreen(
        b.m_hWnd, [](const ScreenCapture& c) { return InkOf(c, kHotText).count > 20; }, &seen);
    ASSERT_TRUE(seen) << "checked shows pressed: " << Describe(s);
    const Ink checked = InkOf(s, kHotText);
    EXPECT_EQ(checked.count, unchecked.count);
    EXPECT_EQ(checked.box.left, unchecked.box.left);
    EXPECT_EQ(checked.box.top, unchecked.box.top);
}

TEST_F(ImageButtonScreen, HotIconUnderThePointerIdleIconOtherwise)
{
    ProbeButton& b = m_dlg.m_btnBlank;
    // The first icon is the one shown when lit, the second the one shown at rest. With 0 as the
    // second, as in other tests here, the first is seen at rest too. A result of 0 is success.
    ASSERT_EQ(b.SetIcons(IDI_TEST_RED, IDI_TEST_GREEN), 0u);
    const RECT r = ClientRectOf(b.m_hWnd);
    const POINT mid{r.right / 2, r.bottom / 2};
    const auto shows = [&](COLORREF icon, int size)
    {
        // Captures by value, because the predicate is used after this call has returned and its
        // parameters are gone.
        return [=](const ScreenCapture& c)
        {
            // Tests the icon's corners and the pixels just beside them, so size and centring are
            // both fixed. In a client width of 100, a 24 pixel icon covers columns 38 to 61, and
            // columns 37 and 62 must not have its colour; a 32 pixel icon would cover 34 to 65 and
            // fail.
            const int left = (r.right - size) / 2;
            const int top = (r.bottom - size) / 2;
            return c.At(mid.x, mid.y) == icon && c.At(left, top) == icon &&
                   c.At(left - 1, top) != icon && c.At(left + size - 1, top + size - 1) == icon &&
                   c.At(left + size, top) != icon;
        };
    };
    bool seen = false;
    ScreenCapture s = WaitForScreen(b.m_hWnd, shows(RGB(0, 255, 0), 24), &seen);
    EXPECT_TRUE(seen) << "at rest the idle icon, centred: " << Hex(s.At(mid.x, mid.y));
    LightWithTheMove(b);
    s = WaitForScreen(b.m_hWnd, shows(RGB(255, 0, 0), 32), &seen);
    EXPECT_TRUE(seen) << "lit, the hot icon: " << Hex(s.At(mid.x, mid.y));
}

TEST_F(ImageButtonScreen, SettersRepaintAtOnce)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    const COLORREF other = RGB(90, 30, 120);
    // Top row of a 32 pixel icon centred vertically: 4 in a client height of 40.
    const auto IconTop = [&] { return (ClientRectOf(b.m_hWnd).bottom - 32) / 2; };
    const auto faceIs = [](COLORREF c)
    { return [=](const ScreenCapture& s) { return s.At(4, 4) == c; }; };
    // The cases run in order on one button and build on each other. The raised and flat looks
    // expect the idle face set by the first case, and the borderless lit case expects the hot face
    // set just before it, after the reset has returned the idle face to the system colour. Put a
    // new case where the state it needs holds, or set that state in the case.
    const struct
    {
        const char* label;
        std::function<void()> set;
        std::function<bool(const ScreenCapture&)> shows;
    } cases[] = {
        {"idle colours", [&] { b.SetIdleColors(other, kIdleText); }, faceIs(other)},
        {"raised look, from lit: the hover ends",
         [&]
         {
             // Lit first, so the face would be the hot one if the change of look left the hover
             // on; the idle face at (6, 6) shows that it ended.
             LightWithTheMove(b);
             b.SetFlatLook(FALSE);
         },
         [&](const ScreenCapture& s)
         {
             // Inside the black frame when the button has the focus, the mark inside that.
             const int o = ::GetFocus() == b.m_hWnd ? 1 : 0;
             // Reads two nested edges of the raised border, at (0, 0) and (1, 1), or at (1, 1) and
             // (2, 2) when the black focus frame takes the outermost pixel.
             return s.At(o, o) == ::GetSysColor(COLOR_BTNHIGHLIGHT) &&
                    s.At(o + 1, o + 1) == ::GetSysColor(COLOR_3DLIGHT) && s.At(6, 6) == other;
         }},
        {"flat look", [&] { b.SetFlatLook(TRUE); },
         [=](const ScreenCapture& s) { return s.At(0, 0) == other && s.At(4, 4) == other; }},
        {"colours reset", [&] { b.ResetColors(TRUE); }, faceIs(::GetSysColor(COLOR_BTNFACE))},
        {"lit: the flat border", [&] { LightWithTheMove(b); },
         [](const ScreenCapture& s) { return s.At(0, 0) == ::GetSysColor(COLOR_BTNHIGHLIGHT); }},
        {"hot colours while lit", [&] { b.SetHotColors(other, kHotText); }, faceIs(other)},
        {"flat border off, lit", [&] { b.SetFlatBorder(FALSE); },
         [=](const ScreenCapture& s) { return s.At(0, 0) == other && s.At(4, 4) == other; }},
        {"icon, unlit",
         [&]
         {
             ::ReleaseCapture();
             // Hover is cleared by hand, not by a mouse message, so the case starts from rest; the
             // red icon it waits for can come only from the SetIcons call that follows.
             b.m_bHover = FALSE;
             b.SetIcons(IDI_TEST_RED, 0);
         },
         // The icon starts at 3; its first column lies under the focused button's mark.
         [&](const ScreenCapture& s) { return s.At(4, IconTop()) == RGB(255, 0, 0); }},
        {"image layout: the icon on the right",
         [&] { b.SetImageLayout(CImageButton::LayoutImageRight); },
         [&](const ScreenCapture& s)
         {
             // The icon's first column when it stands on the right: 32 pixels of icon and a margin
             // of 3 make 35, so a client width of 150 puts it in columns 115 to 146. The old place
             // at column 3 must be free of it.
             return s.At(ClientRectOf(b.m_hWnd).right - 35, IconTop()) == RGB(255, 0, 0) &&
                    s.At(3, IconTop()) != RGB(255, 0, 0);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.set();
        bool seen = false;
        const ScreenCapture s = WaitForScreen(b.m_hWnd, c.shows, &seen);
        EXPECT_TRUE(seen) << Describe(s);
    }
}

TEST(ImageButtonScreenBackdrop, TransparentFaceShowsTheDialogBehindIt)
{
    // Set before the window exists, so the first paint copies the dialog's own background.
    TestDialog dlg;
    dlg.m_btnBlank.SetTransparentFace(TRUE);
    ASSERT_TRUE(dlg.Open());
    // The expected colour is the one the dialog itself holds, so the test doesn't depend on a
    // particular value.
    const COLORREF green = dlg.m_crBackground;
    const HWND h = dlg.m_btnBlank.m_hWnd;
    ScreenCapture s = ScreenCapture::OfWindow(h);
    const bool seen = pp::test::PumpUntil(
        [&]
        {
            s = ScreenCapture::OfWindow(h);
            // A point of the face and two opposite corners, so neither a face nor a border may
            // cover the dialog's colour.
            return s.At(4, 4) == green && s.At(0, 0) == green &&
                   s.At(s.Width() - 1, s.Height() - 1) == green;
        },
        kPaintTimeoutMs);
    EXPECT_TRUE(seen) << "the dialog's colour, not a face: " << Describe(s);
}
TEST(ImageButtonDefaults, AFreshButtonHasTheGivenSettings)
{
    // Never attached to a window, so the values are those the constructor leaves.
    const ProbeButton b;
    // Colours, flags and handles are all widened to long long so that one table holds them. The
    // icon and bitmap rows join their fields with OR, which gives 0 only when each field is 0; a
    // failure there doesn't tell which one was set.
    const struct
    {
        const char* label;
        long long got, want;
    } cases[] = {
        {"hot face", b.m_crHotFace, ::GetSysColor(COLOR_BTNFACE)},
        {"idle face", b.m_crIdleFace, ::GetSysColor(COLOR_BTNFACE)},
        {"hot text", b.m_crHotText, ::GetSysColor(COLOR_BTNTEXT)},
        {"idle text", b.m_crIdleText, ::GetSysColor(COLOR_BTNTEXT)},
        {"flat look", b.m_bFlatLook, TRUE},
        {"flat border", b.m_bFlatBorder, TRUE},
        {"flat focus mark", b.m_bFlatFocusMark, FALSE},
        {"image layout", b.m_nImageLayout, CImageButton::LayoutImageLeft},
        {"transparent face", b.m_bTransparentFace, FALSE},
        {"click repeat", b.m_bRepeatClicks, FALSE},
        {"repeat delay in ms", b.m_nRepeatDelayMs, 100},
        {"cursor", reinterpret_cast<long long>(b.m_hHoverCursor), 0},
        {"default look", b.m_bDefaultLook, FALSE},
        {"check mode", b.m_bCheckMode, FALSE},
        {"checked", b.m_bChecked, FALSE},
        {"hover", b.m_bHover, FALSE},
        {"pushed", b.m_bPushed, FALSE},
        {"focus", b.m_bHasFocus, 0},
        {"greyed", b.m_bGrayed, 0},
        {"icons",
         reinterpret_cast<long long>(b.m_aIcons[0].hIcon) | b.m_aIcons[0].dwWidth |
             reinterpret_cast<long long>(b.m_aIcons[1].hIcon) | b.m_aIcons[1].dwWidth,
         0},
        {"bitmaps",
         reinterpret_cast<long long>(b.m_aBitmaps[0].hImage) |
             reinterpret_cast<long long>(b.m_aBitmaps[1].hImage),
         0},
        {"tooltip window", reinterpret_cast<long long>(b.m_wndTip.GetSafeHwnd()), 0},
        {"face cache", reinterpret_cast<long long>(b.m_dcFaceCache.GetSafeHdc()), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.label;
    // Builds the string from the full array length instead of stopping at the first null, so stray
    // characters behind a terminator fail as well.
    EXPECT_EQ(std::basic_string<TCHAR>(b.m_szLinkTarget, std::size(b.m_szLinkTarget)),
              std::basic_string<TCHAR>(std::size(b.m_szLinkTarget), TCHAR{}))
        << "an empty link target";
}

TEST(ImageButtonDefaults, AnUntouchedButtonLooksFlatInTheSystemColours)
{
    TestDialog dlg;
    ASSERT_TRUE(dlg.Open());
    ProbeButton& b = dlg.m_btnPlain;
    ASSERT_EQ(b.SetIcons(IDI_TEST_RED, 0), 0u);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    const RECT r = ClientRectOf(b.m_hWnd);
    const int iconTop = (r.bottom - 32) / 2;
    ScreenCapture s = ScreenCapture::OfWindow(b.m_hWnd);
    // Checks two opposite corners of the icon and the face pixel on either side of it, which fixes
    // both its width of 32 and its margin of 3.
    const auto iconAtTheLeft = [&](const ScreenCapture& c)
    {
        // The icon spans 3 to 34; the focused button's mark runs down column 3 over it.
        return c.At(4, iconTop) == RGB(255, 0, 0) && c.At(34, iconTop + 31) == RGB(255, 0, 0) &&
               c.At(2, iconTop) == face && c.At(35, iconTop) == face;
    };
    bool seen = pp::test::PumpUntil(
        [&]
        {
            s = ScreenCapture::OfWindow(b.m_hWnd);
            return iconAtTheLeft(s) && s.At(0, 0) == face && InkOf(s, text).count > 20;
        },
        kPaintTimeoutMs);
    EXPECT_TRUE(seen) << "the system face without an edge, the icon left of the caption: "
                      << Describe(s);

    b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
    seen = pp::test::PumpUntil(
        [&]
        {
            s = ScreenCapture::OfWindow(b.m_hWnd);
            // Column 4 belongs to the icon, so (4, 4) shows the face only because it lies above
            // the icon's top row. That needs a client height of at least 42, where the icon starts
            // at row 5.
            return s.At(0, 0) == ::GetSysColor(COLOR_BTNHIGHLIGHT) && s.At(4, 4) == face &&
                   InkOf(s, text).count > 20;
        },
        kPaintTimeoutMs);
    EXPECT_TRUE(seen) << "lit: the flat border in the same colours: " << Describe(s);
    ::ReleaseCapture();
}
} // namespace
