/*
 * Exercises an image button's icons, bitmaps, hover cursor and tooltip on live Win32 windows. The
 * fixture tests open a fresh dialog, act on one of its buttons and read the button's members
 * directly, while the tests about a window not yet made or already gone build their own dialog.
 * Ownership is checked from outside: a test keeps the raw handle and later asks the system whether
 * it still names an object. The last test repeats a dialog's whole life and compares object counts
 * before and after.
 */
#include "ButtonHarness.h"
#include "ImageButtonTestIds.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace imgbtn_test;

namespace
{
// A square icon of one colour; its hot spot is its centre.
HICON MakeIcon(int size, COLORREF colour)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP colourBmp = ::CreateCompatibleBitmap(screen, size, size);
    // A one-bit mask. It is filled with zeros further down, which makes every pixel of the icon
    // opaque, so only the colour bitmap shows.
    HBITMAP maskBmp = ::CreateBitmap(size, size, 1, 1, nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The DC's own bitmap is kept and selected back before the DC goes, because a bitmap cannot be
    // deleted while it is selected into a DC.
    HGDIOBJ old = ::SelectObject(dc, colourBmp);
    HBRUSH brush = ::CreateSolidBrush(colour);
    RECT r{0, 0, size, size};
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
    ::SelectObject(dc, maskBmp);
    ::PatBlt(dc, 0, 0, size, size, BLACKNESS);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    // TRUE means an icon rather than a cursor. For an icon the system ignores the two hot spot
    // fields and uses the centre, so zeros do here.
    ICONINFO info{TRUE, 0, 0, maskBmp, colourBmp};
    // CreateIconIndirect copies both bitmaps, so the originals are still this function's to
    // delete. The caller owns the returned icon.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colourBmp);
    ::DeleteObject(maskBmp);
    return icon;
}

// Tells whether a handle still names an icon or cursor, by whether GetIconInfo accepts it. A
// successful call creates two new bitmaps, which must be deleted here or the GDI counts compared
// in the last test would grow.
bool IconAlive(HICON h)
{
    ICONINFO info{};
    if (!::GetIconInfo(h, &info))
        return false;
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return true;
}

// Sets a small bitmap as the button's first image and returns the raw handle, so that the caller
// can check later whether the button has deleted it.
HBITMAP GiveBitmaps(ProbeButton& b)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP image = ::CreateCompatibleBitmap(screen, 4, 4);
    ::ReleaseDC(nullptr, screen);
    b.SetBitmaps(image, RGB(0, 0, 0), nullptr, 0);
    return image;
}

class ImageButtonImages : public testing::Test
{
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can take
    // an open dialog for granted.
    void SetUp() override { ASSERT_TRUE(m_dlg.Open()); }
    TestDialog m_dlg;
};

TEST_F(ImageButtonImages, SetIconsByResourceIdRecordsSizesFromTheHotSpot)
{
    const struct
    {
        const char* label;
        UINT hot, idle;
        // The sizes expected afterwards. A width of 0 also means that the slot must hold no icon,
        // which the checks below derive from it.
        DWORD w0, h0, w1, h1;
    } cases[] = {
        {"one icon, as the demo calls it", IDI_TEST_RED, 0, 32, 32, 0, 0},
        {"hot and idle", IDI_TEST_RED, IDI_TEST_GREEN, 32, 32, 24, 24},
        {"no first icon: no images", 0, IDI_TEST_GREEN, 0, 0, 0, 0},
        {"missing resource: no images", 999, 0, 0, 0, 0, 0},
    };
    ProbeButton& b = m_dlg.m_btnBlank;
    // All cases run on the same button, so each one also has to replace what the case before it
    // left. The third case, for example, must clear both icons set by the second.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // New bitmaps are given in each round, so that even a call that ends up with no icons has
        // something to remove.
        const HBITMAP bitmap = GiveBitmaps(b);
        ASSERT_NE(b.m_aBitmaps[0].hImage, nullptr);
        EXPECT_EQ(b.SetIcons(c.hot, c.idle), 0u);
        EXPECT_EQ(b.m_aIcons[0].hIcon != nullptr, c.w0 != 0);
        EXPECT_EQ(b.m_aIcons[0].dwWidth, c.w0);
        EXPECT_EQ(b.m_aIcons[0].dwHeight, c.h0);
        EXPECT_EQ(b.m_aIcons[1].hIcon != nullptr, c.w1 != 0);
        EXPECT_EQ(b.m_aIcons[1].dwWidth, c.w1);
        EXPECT_EQ(b.m_aIcons[1].dwHeight, c.h1);
        EXPECT_EQ(b.m_aBitmaps[0].hImage, nullptr) << "SetIcons removes the bitmaps";
        // GetObjectType returns 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(::GetObjectType(bitmap), 0u) << "and deletes them";
    }
}

TEST_F(ImageButtonImages, SetIconsRepaintsAtOnce)
{
    ProbeButton& b = m_dlg.m_btnBlank;
    // Without a caption no text can cover the pixel that is read at the centre.
    b.SetWindowText(_T(""));
    ASSERT_EQ(b.SetIcons(IDI_TEST_RED, 0), 0u);
    const RECT r = ClientRectOf(b.m_hWnd);
    HDC dc = ::GetDC(b.m_hWnd);
    // The pixel is read before any message is pumped, so it is red only if SetIcons has painted by
    // the time it returns. A mere invalidation would leave the old colour.
    const COLORREF centre = ::GetPixel(dc, r.right / 2, r.bottom / 2);
    ::ReleaseDC(b.m_hWnd, dc);
    EXPECT_EQ(centre, RGB(255, 0, 0)) << "got " << Hex(centre) << " without a message pumped";
}

TEST_F(ImageButtonImages, SetIconsByHandleOwnsTheIconsAndReleasesThemOnReplace)
{
    ProbeButton& b = m_dlg.m_btnBlank;
    // The two icons differ in size, so a mix-up of the slots would show in the recorded sizes.
    const HICON first = MakeIcon(16, RGB(1, 2, 3));
    const HICON second = MakeIcon(48, RGB(4, 5, 6));
    ASSERT_EQ(b.SetIcons(first, second), 0u);
    EXPECT_EQ(b.m_aIcons[0].dwWidth, 16u);
    EXPECT_EQ(b.m_aIcons[1].dwHeight, 48u);

    // One icon replaces two. The second slot gets nothing new, yet its old icon must be released
    // as well.
    const HICON third = MakeIcon(20, RGB(7, 8, 9));
    ASSERT_EQ(b.SetIcons(third, nullptr), 0u);
    EXPECT_FALSE(IconAlive(first)) << "the first call's icons are released";
    EXPECT_FALSE(IconAlive(second));
    EXPECT_EQ(b.m_aIcons[0].hIcon, third);

    // With a null first icon the call clears both slots and still returns 0. The second icon is
    // never taken over, so the test has to destroy it itself.
    const HICON unused = MakeIcon(8, RGB(9, 9, 9));
    EXPECT_EQ(b.SetIcons(nullptr, unused), 0u) << "a NULL first icon is no failure";
    EXPECT_FALSE(IconAlive(third));
    EXPECT_EQ(b.m_aIcons[0].hIcon, nullptr);
    EXPECT_EQ(b.m_aIcons[1].hIcon, nullptr) << "the second icon is not stored";
    EXPECT_TRUE(IconAlive(unused)) << "so it stays the caller's";
    ::DestroyIcon(unused);
}

TEST_F(ImageButtonImages, SetIconsFailureReturnsOneAndReleasesEverything)
{
    // A value that names no icon, used to make SetIcons fail.
    const HICON bogus = reinterpret_cast<HICON>(static_cast<ULONG_PTR>(0xDEAD0));
    ProbeButton& b = m_dlg.m_btnBlank;
    {
        SCOPED_TRACE("bad second icon");
        // The good icon comes first here, so it is already stored when the second one fails. The
        // button owns it by then and must release it.
        const HICON good = MakeIcon(16, RGB(1, 1, 1));
        EXPECT_EQ(b.SetIcons(good, bogus), 1u);
        EXPECT_FALSE(IconAlive(good)) << "the stored first icon is released too";
        EXPECT_EQ(b.m_aIcons[0].hIcon, nullptr);
        EXPECT_EQ(b.m_aIcons[1].hIcon, nullptr);
    }
    {
        SCOPED_TRACE("bad first icon");
        // With the order reversed the call fails before it takes the good icon, which therefore
        // stays with the caller.
        const HICON good = MakeIcon(16, RGB(1, 1, 1));
        EXPECT_EQ(b.SetIcons(bogus, good), 1u);
        EXPECT_EQ(b.m_aIcons[0].hIcon, nullptr);
        EXPECT_TRUE(IconAlive(good)) << "never stored, so not released";
        ::DestroyIcon(good);
    }
}

TEST(ImageButtonIcons, IconsNotStoredStayTheCallersAfterTheButtonGoes)
{
    const HICON bogus = reinterpret_cast<HICON>(static_cast<ULONG_PTR>(0xDEAD0));
    const HICON behindNull = MakeIcon(8, RGB(1, 2, 3));
    const HICON behindBogus = MakeIcon(8, RGB(3, 2, 1));
    {
        // The inner scope destroys the dialog and its buttons before the icons are checked, so a
        // release made only on destruction would be caught too. Each case has its own button, so
        // neither call can undo the other.
        TestDialog dlg;
        ASSERT_TRUE(dlg.Open());
        EXPECT_EQ(dlg.m_btnPlain.SetIcons(nullptr, behindNull), 0u);
        EXPECT_EQ(dlg.m_btnBlank.SetIcons(bogus, behindBogus), 1u);
    }
    EXPECT_TRUE(IconAlive(behindNull)) << "a second icon after a NULL first one";
    EXPECT_TRUE(IconAlive(behindBogus)) << "a second icon after a first that is no icon";
    ::DestroyIcon(behindNull);
    ::DestroyIcon(behindBogus);
}

TEST_F(ImageButtonImages, CursorShownOverTheButton)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    RECT onDialog{};
    ::GetWindowRect(m_dlg.m_hWnd, &onDialog);
    RECT onButton{};
    ::GetWindowRect(b.m_hWnd, &onButton);
    const POINT away{onDialog.right - 5, onDialog.bottom - 5};
    const POINT over{(onButton.left + onButton.right) / 2, (onButton.top + onButton.bottom) / 2};
    // Moves the pointer off the button and then back onto it, pumping messages after each step.
    // Without the first move the second call would leave the pointer where it already is, and the
    // new cursor might never be asked for.
    const auto enter = [&]
    {
        ::SetCursorPos(away.x, away.y);
        PumpFor(100);
        ::SetCursorPos(over.x, over.y);
        PumpFor(100);
    };

    enter();
    // LoadCursor returns the same shared handle each time for a system cursor, so comparing
    // handles is enough.
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW)) << "the class cursor";

    // A private copy, because the button destroys its hover cursor in the end and a shared system
    // cursor must not be destroyed.
    const HCURSOR cross =
        static_cast<HCURSOR>(::CopyImage(::LoadCursor(nullptr, IDC_CROSS), IMAGE_CURSOR, 0, 0, 0));
    ASSERT_NE(cross, nullptr);
    b.SetHoverCursor(cross);
    enter();
    EXPECT_EQ(::GetCursor(), cross) << "the button's own cursor";
    ::SetCursorPos(away.x, away.y);
    PumpFor(50);
}

TEST_F(ImageButtonImages, TooltipTextAddsTheButtonAsItsTool)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    ASSERT_EQ(b.SetTooltipText(_T("Opens a file")), 0u);
    ASSERT_EQ(b.SetTooltipText(_T("Opens files")), 0u);
    EXPECT_EQ(b.m_wndTip.GetToolCount(), 1) << "a second text replaces the first";
    CString text;
    // The tool is looked up by the button's window, so this also shows that the button itself was
    // registered.
    b.m_wndTip.GetText(text, &b);
    EXPECT_STREQ(static_cast<LPCTSTR>(text), _T("Opens files"));
}

TEST(ImageButtonTooltip, CreatedByTheFirstRelayedMessageAndShowsNothing)
{
    TestDialog dlg;
    // The starting values are ones the checks below reject (a non-null handle, -1 tools, visible),
    // so a step that never ran cannot pass for a good result.
    HWND tipBefore = reinterpret_cast<HWND>(1);
    HWND tip = nullptr;
    std::string tipClass;
    BOOL visible = TRUE;
    LRESULT tools = -1;
    RunModal(dlg,
             {
                 [&]
                 {
                     tipBefore = dlg.m_btnPlain.m_wndTip.GetSafeHwnd();
                     // Posted, not sent: a posted message passes through the dialog's message
                     // loop, where it can be relayed to the tooltip, while a sent one goes
                     // straight to the window procedure.
                     dlg.m_btnPlain.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
                     return true;
                 },
                 [&]
                 {
                     tip = dlg.m_btnPlain.m_wndTip.GetSafeHwnd();
                     char name[64] = {};
                     ::GetClassNameA(tip, name, sizeof(name));
                     tipClass = name;
                     tools = ::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0);
                     return true;
                 },
                 []
                 {
                     // Leaves time for a tip to appear, so that the visibility check that follows
                     // means something.
                     PumpFor(300);
                     return true;
                 },
                 [&]
                 {
                     visible = ::IsWindowVisible(tip);
                     return true;
                 },
             });
    EXPECT_EQ(tipBefore, nullptr) << "no tooltip before any message";
    ASSERT_NE(tip, nullptr);
    EXPECT_STREQ(tipClass.c_str(), TOOLTIPS_CLASSA);
    EXPECT_EQ(tools, 0) << "no tool, so no tip text";
    EXPECT_FALSE(visible);
    EXPECT_FALSE(::IsWindow(tip)) << "destroyed with the dialog";
}

TEST(ImageButtonTooltip, TextGivenBeforeTheWindowIsShownOnceTheTooltipIsMade)
{
    TestDialog dlg;
    ProbeButton& b = dlg.m_btnPlain;
    // No window exists yet, so the button has to keep the text and add its tool later, when the
    // tooltip is made.
    EXPECT_EQ(b.SetTooltipText(_T("Opens files")), 0u) << "kept for the window to come";
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    LRESULT tools = -1;
    CString text;
    bool shown = false;
    RunModal(dlg,
             {
                 [&]
                 {
                     EXPECT_EQ(b.m_wndTip.GetSafeHwnd(), nullptr) << "no tooltip before a message";
                     RECT r{};
                     ::GetWindowRect(b.m_hWnd, &r);
                     ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                     return true;
                 },
                 [&]
                 {
                     tools = ::SendMessageA(b.m_wndTip.GetSafeHwnd(), TTM_GETTOOLCOUNT, 0, 0);
                     // The text is read only if the tool exists. Otherwise it stays empty and the
                     // comparison after the dialog fails.
                     if (tools == 1)
                         b.m_wndTip.GetText(text, &b);
                     return true;
                 },
                 // The pointer rests on the button past the tip's delay.
                 [&] { return shown = ::IsWindowVisible(b.m_wndTip.GetSafeHwnd()) != FALSE; },
             });
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    EXPECT_EQ(tools, 1);
    EXPECT_STREQ(static_cast<LPCTSTR>(text), _T("Opens files"));
    EXPECT_TRUE(shown) << "the tip appears under the resting pointer";
}

TEST(ImageButtonResources, ObjectsReturnToTheirCountsAfterManyButtons)
{
    // One whole life of a dialog. It gives five buttons icons, a cursor and a tooltip, draws them
    // in two states and, if asked, records the handles the buttons hold.
    const auto cycle = [](std::vector<HICON>* held)
    {
        TestDialog dlg;
        ASSERT_TRUE(dlg.Open());
        for (int id : {IDC_PLAIN, IDC_CHECK, IDC_DEFAULT, IDC_BLANK, IDC_HIDDEN})
        {
            ProbeButton& b = dlg.Button(id);
            ASSERT_EQ(b.SetIcons(IDI_TEST_RED, IDI_TEST_GREEN), 0u);
            b.SetHoverCursor(static_cast<HCURSOR>(
                ::CopyImage(::LoadCursor(nullptr, IDC_CROSS), IMAGE_CURSOR, 0, 0, 0)));
            b.SetTooltipText(_T("tip"));
            b.SetTransparentFace(id == IDC_HIDDEN, FALSE);
            // The move can light the button and make it take the mouse capture, which is why the
            // capture is released after the drawing.
            b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
            const RECT r = ClientRectOf(b.m_hWnd);
            Canvas canvas(r.right, r.bottom, 0);
            DrawThroughDialog(dlg, b, canvas, ODS_FOCUS);
            DrawThroughDialog(dlg, b, canvas, ODS_SELECTED | ODS_DISABLED);
            ::ReleaseCapture();
            if (held)
            {
                held->push_back(b.m_aIcons[0].hIcon);
                held->push_back(b.m_aIcons[1].hIcon);
                held->push_back(b.m_hHoverCursor);
            }
        }
        dlg.RedrawWindow();
        PumpFor(20);
    };
    cycle(nullptr); // first use loads fonts, classes and caches
    PumpFor(50);
    // The baseline is taken after the warm-up cycle, so that objects created once and kept do not
    // count as growth.
    const int gdiBefore = GdiObjectCount();
    const int windowsBefore = ThreadWindowCount();
    std::vector<HICON> held;
    // 15 cycles of 5 buttons with 3 handles each give 225 handles to check.
    for (int i = 0; i < 15; ++i)
        cycle(&held);
    PumpFor(50);
    EXPECT_EQ(GdiObjectCount(), gdiBefore);
    EXPECT_EQ(ThreadWindowCount(), windowsBefore) << "tooltips go with their buttons";
    int alive = 0;
    for (HICON h : held)
        alive += IconAlive(h) ? 1 : 0;
    EXPECT_EQ(alive, 0) << "icons and cursors are destroyed with their buttons";
}
} // namespace
