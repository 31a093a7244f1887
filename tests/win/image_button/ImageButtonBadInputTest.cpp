/*
 * Feeds image buttons with ids, handles, texts, layouts and paint requests that name nothing or do
 * not fit, and checks result codes, stored state and pixels. Some tests use a button without a
 * window, others one attached in an open BadInputDialog, and the last compares object counts
 * around a whole dialog's life. Tables of rows pair a label with a lambda that receives the
 * button. In the results checked here 0 means taken and 1 refused. The button owns the images and
 * cursors passed to it, so tests make new handles and then look whether they are gone.
 */
#include "tests/win/support/BadInputHarness.h"

#include "tests/win/support/ObjectCounts.h"
#include "tests/win/support/TestText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

using namespace bad_input;
using pp::test::GdiObjectCount;
using pp::test::Hex;
using pp::test::ThreadWindowCount;

namespace
{
// Checks both slots of both kinds, so a refused call that stored just one of its two images is
// noticed.
bool NoImages(const ProbeImageButton& b)
{
    return !b.m_aIcons[0].hIcon && !b.m_aIcons[1].hIcon && !b.m_aBitmaps[0].hImage &&
           !b.m_aBitmaps[1].hImage;
}

// Searches the array within its bounds instead of relying on a terminator: a text without one
// gives npos, which matches no expected length.
std::size_t TargetLength(const ProbeImageButton& b)
{
    return std::basic_string_view<TCHAR>(b.m_szLinkTarget, std::size(b.m_szLinkTarget))
        .find(TCHAR{});
}

// Made from the screen's DC, because a fresh memory DC would give a monochrome bitmap. The caller
// owns the result until it hands it to a button.
HBITMAP MakeBitmap(int w, int h)
{
    const HDC screen = ::GetDC(nullptr);
    const HBITMAP hbm = ::CreateCompatibleBitmap(screen, w, h);
    ::ReleaseDC(nullptr, screen);
    return hbm;
}

// The loops follow the size of a, so both canvases must have the same size.
int DifferentPixels(const Canvas& a, const Canvas& b)
{
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += a.At(x, y) != b.At(x, y) ? 1 : 0;
    return n;
}

// Paints the button as the system would ask it to, into a canvas.
void PaintInto(ProbeImageButton& b, Canvas& canvas, UINT state = 0)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = b.GetSafeHwnd();
    dis.hDC = canvas.Dc();
    // The item is the button's whole client area, so a canvas must be at least that large to hold
    // all of the painting.
    b.GetClientRect(&dis.rcItem);
    b.DrawItem(&dis);
}
} // namespace

TEST(ImageButtonBadInput, SettersBeforeTheWindowExistStoreTheirValue)
{
    const Row<ProbeImageButton> rows[] = {
        {"SetIcons with ids that name no icon",
         [](ProbeImageButton& b)
         {
             // The UINT casts choose the overload that takes resource ids, where a bare 0 could
             // also stand for a null handle. An id that loads nothing counts as no icon and still
             // gives 0, unlike the bad handles in the next test, which give 1.
             EXPECT_EQ(b.SetIcons(UINT(0), UINT(0)), 0u);
             EXPECT_EQ(b.SetIcons(UINT(0xFFFFFFFF), UINT(12345)), 0u);
             EXPECT_TRUE(NoImages(b));
         }},
        {"SetIcons with a made icon",
         [](ProbeImageButton& b)
         {
             EXPECT_EQ(b.SetIcons(MakeIcon(), nullptr), 0u);
             EXPECT_EQ(b.m_aIcons[0].dwWidth, 32u);
         }},
        {"SetLinkTarget with null clears the target",
         [](ProbeImageButton& b)
         {
             ASSERT_EQ(b.SetLinkTarget(_T("old")), 0u);
             EXPECT_EQ(b.SetLinkTarget(nullptr), 0u);
             EXPECT_EQ(TargetLength(b), 0u);
         }},
        {"SetChecked with 5 counts as TRUE",
         [](ProbeImageButton& b)
         {
             // The value is stored as TRUE itself, not as 5, so callers can compare the result
             // with TRUE.
             EXPECT_EQ(b.SetChecked(5), 0u);
             EXPECT_EQ(b.GetChecked(), TRUE);
         }},
        {"SetHoverCursor with an id that names no cursor keeps the cursor it had",
         [](ProbeImageButton& b)
         {
             const HCURSOR hCursor = MakeCursor();
             ASSERT_EQ(b.SetHoverCursor(hCursor), 0u);
             // Here an id that loads nothing is refused with 1, while SetIcons takes such ids as
             // no icon. The old cursor must survive the refusal.
             EXPECT_EQ(b.SetHoverCursor(UINT(4242)), 1u);
             EXPECT_EQ(b.m_hHoverCursor, hCursor);
         }},
        {"setters that repaint store their value all the same",
         [](ProbeImageButton& b)
         {
             EXPECT_EQ(b.SetHotColors(RGB(1, 2, 3), RGB(4, 5, 6)), 0u);
             EXPECT_EQ(b.SetIdleColors(RGB(7, 8, 9), RGB(10, 11, 12)), 0u);
             // The layout is stored as given, without a range check; what an unknown value does is
             // decided at painting, which the layout test below covers.
             EXPECT_EQ(b.SetImageLayout(INT_MIN), 0u);
             EXPECT_EQ(b.SetFlatLook(FALSE), 0u);
             EXPECT_EQ(b.SetFlatBorder(FALSE), 0u);
             EXPECT_EQ(b.SetFlatFocusMark(TRUE), 0u);
             EXPECT_EQ(b.SetTransparentFace(TRUE), 0u);
             EXPECT_EQ(b.SetRepeatClicks(TRUE, 0), 0u);
             // Leaving the hover state must also work without a window, and the values read below
             // must come through it unchanged.
             b.LeaveHover();
             EXPECT_EQ(Hex(b.m_crHotFace), Hex(RGB(1, 2, 3)));
             EXPECT_EQ(Hex(b.m_crHotText), Hex(RGB(4, 5, 6)));
             EXPECT_EQ(Hex(b.m_crIdleFace), Hex(RGB(7, 8, 9)));
             EXPECT_EQ(Hex(b.m_crIdleText), Hex(RGB(10, 11, 12)));
             EXPECT_EQ(b.m_nImageLayout, INT_MIN);
             EXPECT_FALSE(b.m_bFlatLook);
             EXPECT_FALSE(b.m_bFlatBorder);
             EXPECT_TRUE(b.m_bFlatFocusMark);
             EXPECT_TRUE(b.m_bTransparentFace);
             EXPECT_TRUE(b.m_bRepeatClicks);
             EXPECT_EQ(b.m_nRepeatDelayMs, 0u);
         }},
        {"bitmaps that name nothing",
         [](ProbeImageButton& b)
         {
             // With no image at all the call is a plain clear, so it succeeds.
             EXPECT_EQ(b.SetBitmaps(nullptr, 0, nullptr, 0), 0u);
             EXPECT_EQ(b.SetMaskedBitmaps(nullptr, nullptr, nullptr, nullptr), 0u);
             EXPECT_TRUE(NoImages(b));
         }},
        {"PreTranslateMessage of no message",
         [](ProbeImageButton& b) { EXPECT_FALSE(b.PreTranslateMessage(nullptr)); }},
    };
    RunWithoutAWindow(rows);
}

TEST(ImageButtonBadInput, HandlesAndTextsThatDoNotFitGiveDefinedResults)
{
    BadInputDialog dialog;
    ASSERT_TRUE(dialog.Open());
    ProbeImageButton& button = dialog.m_button;
    // Every row leaves the button without images, so it paints as it did before any of them.
    Canvas plain(200, 100, RGB(1, 2, 3));
    PaintInto(button, plain);
    // A baseline on which nothing was drawn would let every comparison below pass without meaning.
    ASSERT_GT(plain.ChangedPixels(), 0);
    // With its terminator this takes 260 places, the most a target may have; one character more is
    // refused in a row below.
    const std::string target259(259, 't');
    const Row<ProbeImageButton> rows[] = {
        {"SetIcons with a first handle that names no icon",
         [](ProbeImageButton& b)
         {
             EXPECT_EQ(b.SetIcons(BogusHandle<HICON>(), nullptr), 1u);
             EXPECT_TRUE(NoImages(b));
         }},
        {"SetIcons with a second handle that names no icon: the first is released too",
         [](ProbeImageButton& b)
         {
             const HICON hIcon = MakeIcon();
             // The button takes over both handles even when it refuses the call. The valid first
             // icon must therefore be destroyed, since the caller has given it up and would not
             // release it.
             EXPECT_EQ(b.SetIcons(hIcon, BogusHandle<HICON>()), 1u);
             EXPECT_TRUE(NoImages(b));
             EXPECT_FALSE(IconAlive(hIcon));
         }},
        {"SetIcons with one handle twice is released once",
         [](ProbeImageButton& b)
         {
             const HICON hIcon = MakeIcon();
             EXPECT_EQ(b.SetIcons(hIcon, hIcon), 0u);
             // Clearing the slots has to notice that both hold the same handle and destroy it just
             // once.
             EXPECT_EQ(b.SetIcons(HICON(nullptr), HICON(nullptr)), 0u);
             EXPECT_FALSE(IconAlive(hIcon));
             EXPECT_TRUE(NoImages(b));
         }},
        {"SetIcons without a first icon drops the second",
         [](ProbeImageButton& b)
         {
             EXPECT_EQ(b.SetIcons(nullptr, MakeIcon()), 0u);
             EXPECT_TRUE(NoImages(b));
         }},
        {"SetBitmaps with a handle that names no bitmap",
         [](ProbeImageButton& b)
         {
             EXPECT_EQ(b.SetBitmaps(BogusHandle<HBITMAP>(), 0, nullptr, 0), 1u);
             EXPECT_TRUE(NoImages(b));
         }},
        {"SetBitmaps with one bitmap for both states is released once, with its mask",
         [](ProbeImageButton& b)
         {
             // Counted before the bitmap is made, so the equal count at the end covers the bitmap
             // as well as any mask made from the colour.
             const int before = GdiObjectCount();
             const HBITMAP hbm = MakeBitmap(16, 16);
             EXPECT_EQ(b.SetBitmaps(hbm, RGB(0, 0, 0), hbm, RGB(0, 0, 0)), 0u);
             EXPECT_EQ(b.m_aBitmaps[0].dwWidth, 16u);
             EXPECT_EQ(b.SetBitmaps(nullptr, 0, nullptr, 0), 0u);
             EXPECT_TRUE(NoImages(b));
             // GetObjectType gives 0 for a handle that no longer names a GDI object.
             EXPECT_EQ(::GetObjectType(hbm), 0u);
             EXPECT_EQ(GdiObjectCount(), before);
         }},
        {"SetMaskedBitmaps with an image and no mask takes neither and releases the image",
         [](ProbeImageButton& b)
         {
             const int before = GdiObjectCount();
             const HBITMAP hbm = MakeBitmap(8, 8);
             // An image without its mask counts as no image and not as an error, yet the button
             // has taken it over and must delete it.
             EXPECT_EQ(b.SetMaskedBitmaps(hbm, nullptr, nullptr, nullptr), 0u);
             EXPECT_TRUE(NoImages(b));
             EXPECT_EQ(::GetObjectType(hbm), 0u);
             EXPECT_EQ(GdiObjectCount(), before);
         }},
        {"SetHoverCursor with a handle that names no cursor, then none, destroys what it held",
         [](ProbeImageButton& b)
         {
             const HCURSOR hCursor = MakeCursor();
             ASSERT_EQ(b.SetHoverCursor(hCursor), 0u);
             // A cursor handle is not checked the way icon and bitmap handles are: the call gives
             // 0, and the cursor held before is destroyed as in any replacement.
             EXPECT_EQ(b.SetHoverCursor(BogusHandle<HCURSOR>()), 0u);
             EXPECT_FALSE(IconAlive(hCursor));
             EXPECT_EQ(b.SetHoverCursor(HCURSOR(nullptr)), 0u);
             EXPECT_EQ(b.m_hHoverCursor, nullptr);
         }},
        {"SetLinkTarget of 259 characters fits",
         [&](ProbeImageButton& b)
         {
             EXPECT_EQ(b.SetLinkTarget(ToText(target259).c_str()), 0u);
             EXPECT_EQ(TargetLength(b), 259u);
         }},
        {"SetLinkTarget of 260 and of 10,000 characters keeps the old target",
         [](ProbeImageButton& b)
         {
             // A known short target makes it visible if a refused text clears it or leaves a
             // cut-off copy behind.
             ASSERT_EQ(b.SetLinkTarget(_T("old")), 0u);
             EXPECT_EQ(b.SetLinkTarget(ToText(std::string(260, 'u')).c_str()), 1u);
             EXPECT_EQ(b.SetLinkTarget(ToText(std::string(10000, 'u')).c_str()), 1u);
             EXPECT_STREQ(b.m_szLinkTarget, _T("old"));
         }},
        {"SetLinkTarget with null or empty text clears it",
         [](ProbeImageButton& b)
         {
             ASSERT_EQ(b.SetLinkTarget(_T("old")), 0u);
             EXPECT_EQ(b.SetLinkTarget(nullptr), 0u);
             EXPECT_EQ(TargetLength(b), 0u);
             // Set again, so that the empty text has something to clear as well.
             ASSERT_EQ(b.SetLinkTarget(_T("old")), 0u);
             EXPECT_EQ(b.SetLinkTarget(_T("")), 0u);
             EXPECT_EQ(TargetLength(b), 0u);
         }},
        {"SetTooltipText with null, empty and 10,000 characters",
         [](ProbeImageButton& b)
         {
             EXPECT_EQ(b.SetTooltipText(nullptr), 0u);
             EXPECT_EQ(b.SetTooltipText(_T("")), 0u);
             EXPECT_EQ(b.SetTooltipText(ToText(std::string(10000, 'w')).c_str()), 0u);
             // Tooltip text has no limit like that of the link target, and however many texts are
             // set the tip holds a single tool.
             EXPECT_EQ(b.m_wndTip.GetToolCount(), 1);
             EXPECT_EQ(b.SetTooltipText(nullptr), 0u);
         }},
        {"PreTranslateMessage of no message",
         [](ProbeImageButton& b) { EXPECT_FALSE(b.PreTranslateMessage(nullptr)); }},
    };
    // All rows share one button, so anything a row leaves behind that affects painting shows up in
    // its own comparison and can carry into the next row's.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        row.run(button);
        // Size and background must match those of plain, or DifferentPixels would count
        // differences that the button did not make.
        Canvas canvas(200, 100, RGB(1, 2, 3));
        PaintInto(button, canvas);
        EXPECT_EQ(DifferentPixels(canvas, plain), 0);
    }
}

TEST(ImageButtonBadInput, LayoutOutsideTheThreeAndOddPaintRequestsDrawSafely)
{
    BadInputDialog dialog;
    ASSERT_TRUE(dialog.Open());
    ProbeImageButton& button = dialog.m_button;
    ASSERT_EQ(button.SetIcons(MakeIcon(), nullptr), 0u);
    // Pixel (1, 1) tells the placements apart: layout 0 sets the icon in, so the pixel is not
    // white, while the values outside the known layouts put the icon at the corner and turn it
    // white.
    const struct
    {
        const char* label;
        int layout;
        bool atCorner;
    } layouts[] = {
        {"layout 0 sets the icon in from the corner", 0, false},
        {"layout -1", -1, true},
        {"layout 3", 3, true},
        {"layout INT_MAX", INT_MAX, true},
        {"layout INT_MIN", INT_MIN, true},
    };
    for (const auto& l : layouts)
    {
        SCOPED_TRACE(l.label);
        button.SetImageLayout(l.layout, FALSE);
        Canvas canvas(200, 100, RGB(1, 2, 3));
        PaintInto(button, canvas);
        // The made icon is white throughout.
        EXPECT_EQ(canvas.At(1, 1) == RGB(255, 255, 255), l.atCorner);
    }
    // The icon stays at the item's corner; an empty item has no face, edge or caption.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // Each row gives DrawItem a rectangle or state out of the ordinary, and the box its drawing
    // may not leave. For the empty item that box is the 32 by 32 icon at the origin, {0, 0, 32,
    // 32}; the inverted item has its right and bottom edges before its left and top.
    const struct
    {
        const char* label;
        RECT item;
        UINT state;
        // What the painted pixels may cover, and the canvas's far corner afterwards.
        RECT within;
        COLORREF corner;
    } requests[] = {
        {"empty item: the icon alone", {0, 0, 0, 0}, 0, {0, 0, 32, 32}, RGB(1, 2, 3)},
        {"inverted item", {50, 40, 10, 5}, ODS_SELECTED, {0, 0, 100, 80}, RGB(1, 2, 3)},
        {"item far outside the canvas: all face",
         {-100000, -100000, 100000, 100000},
         ODS_FOCUS,
         {0, 0, 200, 100},
         face},
        {"every state bit", {0, 0, 20, 20}, 0xFFFFFFFF, {0, 0, 40, 32}, RGB(1, 2, 3)},
    };
    button.SetFlatLook(FALSE, FALSE);
    for (const auto& r : requests)
    {
        SCOPED_TRACE(r.label);
        Canvas canvas(200, 100, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.itemState = r.state;
        dis.hwndItem = button.GetSafeHwnd();
        dis.hDC = canvas.Dc();
        dis.rcItem = r.item;
        button.DrawItem(&dis);
        // Something must be drawn, or the bounds checked next would say nothing.
        EXPECT_GT(canvas.ChangedPixels(), 0);
        const RECT bounds = ChangedBounds(canvas, RGB(1, 2, 3));
        RECT outside{};
        // SubtractRect returns FALSE when nothing remains, which means the drawn bounds lie wholly
        // inside the allowed box. Bounds {0, 0, 41, 32} against {0, 0, 40, 32} would leave {40, 0,
        // 41, 32} and fail.
        EXPECT_FALSE(::SubtractRect(&outside, &bounds, &r.within))
            << "drawn at " << bounds.left << "," << bounds.top << " to " << bounds.right << ","
            << bounds.bottom;
        // This is the last pixel of the 200 by 100 canvas. It keeps the background colour unless
        // the item covers the whole canvas, where it must have the face colour.
        EXPECT_EQ(Hex(canvas.At(199, 99)), Hex(r.corner));
    }
}

TEST(ImageButtonBadInput, SettersWithoutAWindowRepaintNoOtherWindow)
{
    // Windows takes a null window handle in InvalidateRect as a request to repaint all windows. A
    // setter that passed on the handle of a button without a window would thus disturb windows
    // that are not its own.
    const Row<ProbeImageButton> rows[] = {
        {"ResetColors", [](ProbeImageButton& b) { EXPECT_EQ(b.ResetColors(TRUE), 0u); }},
        {"SetHotColors", [](ProbeImageButton& b) { b.SetHotColors(RGB(1, 2, 3), RGB(4, 5, 6)); }},
        {"SetImageLayout", [](ProbeImageButton& b) { b.SetImageLayout(INT_MAX); }},
        {"SetFlatLook", [](ProbeImageButton& b) { b.SetFlatLook(FALSE); }},
        {"SetChecked", [](ProbeImageButton& b) { b.SetChecked(TRUE); }},
        {"SetMaskedBitmaps",
         [](ProbeImageButton& b) { b.SetMaskedBitmaps(nullptr, nullptr, nullptr, nullptr); }},
        {"SetBitmaps with a handle that names no bitmap",
         [](ProbeImageButton& b) { b.SetBitmaps(BogusHandle<HBITMAP>(), 0, nullptr, 0); }},
    };
    ExpectNoOtherWindowRepainted(rows);
}

TEST(ImageButtonBadInput, SetIconsWithTheIconItHoldsKeepsIt)
{
    ProbeImageButton button;
    const HICON hIcon = MakeIcon();
    ASSERT_EQ(button.SetIcons(hIcon, hIcon), 0u);
    // The button is given the handle it already holds in both slots. Releasing the old images
    // without comparing them with the new ones would destroy the icon it has just been told to
    // keep.
    EXPECT_EQ(button.SetIcons(hIcon, nullptr), 0u);
    EXPECT_EQ(button.m_aIcons[0].hIcon, hIcon);
    EXPECT_TRUE(IconAlive(hIcon));
}

TEST(ImageButtonBadInput, PaintWithoutADcOrARectangleDrawsNothing)
{
    ProbeImageButton button;
    Canvas canvas(20, 20, RGB(1, 2, 3));
    CRect rc(0, 0, 20, 20);
    // A null DC or rectangle is not an error for these calls: they give 0 and leave the canvas
    // alone.
    EXPECT_EQ(button.PaintFace(nullptr, &rc), 0u);
    EXPECT_EQ(button.PaintFace(CDC::FromHandle(canvas.Dc()), nullptr), 0u);
    EXPECT_EQ(button.PaintEdge(nullptr, &rc), 0u);
    EXPECT_EQ(button.PaintEdge(CDC::FromHandle(canvas.Dc()), nullptr), 0u);
    button.DrawItem(nullptr);
    // hDC stays null here, so DrawItem has a valid rectangle but nothing to draw on.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.rcItem = rc;
    button.DrawItem(&dis);
    EXPECT_EQ(canvas.ChangedPixels(), 0);
}

TEST(ImageButtonBadInput, NullMessageMakesNoTooltipForAnAttachedButton)
{
    BadInputDialog dialog;
    ASSERT_TRUE(dialog.Open());
    // Opening the dialog makes no tooltip yet. Checking that first means a tip found at the end
    // can only come from the null message.
    ASSERT_EQ(dialog.m_button.m_wndTip.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(dialog.m_button.PreTranslateMessage(nullptr));
    EXPECT_EQ(dialog.m_button.m_wndTip.GetSafeHwnd(), nullptr);
}

TEST(ImageButtonBadInput, NoTooltipWindowBeforeTheButtonHasOne)
{
    // Two calls could create the tip, the message relay and the text setter; each gets its own
    // button so that one cannot hide the other.
    ProbeImageButton relayed;
    relayed.PreTranslateMessage(nullptr);
    EXPECT_EQ(relayed.m_wndTip.GetSafeHwnd(), nullptr);
    ProbeImageButton tipped;
    tipped.SetTooltipText(_T("tip"));
    EXPECT_EQ(tipped.m_wndTip.GetSafeHwnd(), nullptr);
}

TEST(ImageButtonBadInput, DialogThatTookOddInputLeavesNoObjectsOrWindowsBehind)
{
    const auto takeOddInput = [](BadInputDialog& d)
    {
        // The two members are cast to the common base, because a braced list in a range loop needs
        // elements of one type.
        for (CImageButton* button :
             {static_cast<CImageButton*>(&d.m_button), static_cast<CImageButton*>(&d.m_shaded)})
        {
            // The handles are made in place and not kept: the button owns them after the call,
            // whether it accepts them, refuses them or replaces them in the next line.
            button->SetIcons(MakeIcon(), BogusHandle<HICON>());
            button->SetIcons(MakeIcon(), MakeIcon());
            button->SetBitmaps(MakeBitmap(12, 12), RGB(0, 0, 0), BogusHandle<HBITMAP>(), 0);
            const HBITMAP hbm = MakeBitmap(10, 10);
            button->SetBitmaps(hbm, RGB(0, 0, 0), hbm, RGB(0, 0, 0));
            button->SetHoverCursor(MakeCursor());
            button->SetTooltipText(ToText(std::string(10000, 'w')).c_str());
        }
        d.m_shaded.SetShadeStyle(UINT_MAX, 255, 255, 255, 0xFFFFFFFF);
        // Paints at once, so objects made while drawing take part in the count too.
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    {
        // The first dialog loads fonts, classes and caches once.
        BadInputDialog warmUp;
        ASSERT_TRUE(warmUp.Open());
        takeOddInput(warmUp);
    }
    // Lets messages left over from closing the first dialog run before the counts are taken. The
    // same wait follows the second dialog, so both counts are read in the same condition.
    PumpFor(50);
    const int gdiBefore = GdiObjectCount();
    const int windowsBefore = ThreadWindowCount();
    {
        BadInputDialog dialog;
        ASSERT_TRUE(dialog.Open());
        takeOddInput(dialog);
        // Shows that the window count does notice an open dialog; without this, the equal counts
        // at the end could come from a counter that sees nothing.
        EXPECT_GT(ThreadWindowCount(), windowsBefore);
    }
    PumpFor(50);
    // The inner scope has ended, so the dialog and its buttons are destroyed and must have
    // released all they took over.
    EXPECT_EQ(GdiObjectCount(), gdiBefore);
    EXPECT_EQ(ThreadWindowCount(), windowsBefore);
}
