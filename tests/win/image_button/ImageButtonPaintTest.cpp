/*
 * Draws image buttons into off-screen canvases and checks the pixels for each look, state, picture
 * and caption. The fixture opens a dialog and gives its buttons idle and hot colours that differ,
 * and Paint then draws one button through the dialog for a chosen state and hover flag. Results
 * are compared pixel by pixel with a picture built in Expected, or by counting one colour in a
 * rectangle, or by the box around the caption's ink. Each test has its own dialog, but the cases
 * within a test share buttons, so a case must set what it depends on.
 */
#include "ButtonHarness.h"
#include "ImageButtonTestIds.h"
#include "tests/win/support/TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <sstream>
#include <utility>

using namespace imgbtn_test;

namespace
{
// The canvas starts in this colour, which is neither a face nor a text colour here, so a pixel the
// button failed to paint shows up as a difference.
constexpr COLORREF kSentinel = RGB(255, 0, 255);
constexpr COLORREF kIdleFace = RGB(200, 0, 0);
constexpr COLORREF kHotFace = RGB(0, 0, 200);
constexpr COLORREF kIdleText = RGB(0, 90, 0);
constexpr COLORREF kHotText = RGB(250, 250, 0);

// Read at run time, so the expected edges follow the colour scheme of the machine running the
// test.
COLORREF Sys(int index)
{
    return ::GetSysColor(index);
}

// The picture a button of the given size should show, built from rectangles.
class Expected
{
public:
    // The picture starts as plain face, stored row by row: pixel (x, y) is at y * w + x.
    Expected(int w, int h, COLORREF fill) : m_w(w), m_h(h), m_px(w * h, fill) {}
    // Right and bottom are exclusive, as in GDI, and parts outside the picture are dropped. A
    // later fill covers an earlier one, so the order of the calls decides the corners.
    void Fill(const RECT& r, COLORREF c)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (x >= 0 && y >= 0 && x < m_w && y < m_h)
                    m_px[y * m_w + x] = c;
    }
    void Frame(const RECT& r, COLORREF c)
    {
        Fill({r.left, r.top, r.right, r.top + 1}, c);
        Fill({r.left, r.bottom - 1, r.right, r.bottom}, c);
        Fill({r.left, r.top, r.left + 1, r.bottom}, c);
        Fill({r.right - 1, r.top, r.right, r.bottom}, c);
    }
    // A one-pixel 3-D rectangle: top and left in the first colour, then right and bottom, which
    // own the top-right and bottom-left corners, in the second.
    void Edge3d(const RECT& r, COLORREF topLeft, COLORREF bottomRight)
    {
        // The light strips stop one pixel short. In a 10 by 6 rectangle the top strip covers x 0
        // to 8, and the corners (9,0) and (0,5) take the second colour.
        Fill({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
        Fill({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
        Fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
        Fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    }
    // The raised look's edge at rest: two rings, each lit on the top and left and shaded on the
    // right and bottom, drawn outer light, inner light, outer shadow, inner shadow.
    void RaisedEdge(const RECT& r)
    {
        // The order matters because the light strips run on into pixels that the shadows then
        // take. In a 20 by 10 rectangle the inner light column x = 1 runs down to y = 9; the outer
        // shadow then covers (1,9) and the inner shadow (1,8).
        const int L = r.left, T = r.top, R = r.right, B = r.bottom;
        Fill({L, T + 1, L + 1, B}, Sys(COLOR_BTNHIGHLIGHT));
        Fill({L, T, R, T + 1}, Sys(COLOR_BTNHIGHLIGHT));
        Fill({L + 1, T + 2, L + 2, B}, Sys(COLOR_3DLIGHT));
        Fill({L + 1, T + 1, R, T + 2}, Sys(COLOR_3DLIGHT));
        Fill({L, B - 1, R - 1, B}, Sys(COLOR_3DDKSHADOW));
        Fill({R - 1, T, R, B}, Sys(COLOR_3DDKSHADOW));
        Fill({L + 1, B - 2, R - 2, B - 1}, Sys(COLOR_BTNSHADOW));
        Fill({R - 2, T + 1, R - 1, B - 1}, Sys(COLOR_BTNSHADOW));
    }
    // Empty when every pixel off the one-pixel ring of `skip` matches; else
    // the first few misses.
    std::string Diff(const Canvas& c, const RECT& skip = {0, 0, 0, 0}) const
    {
        // The default rectangle is empty and contains no point, so nothing is skipped and the
        // whole picture is compared.
        RECT inner = skip;
        ::InflateRect(&inner, -1, -1);
        std::ostringstream out;
        int misses = 0;
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
            {
                const POINT p{x, y};
                // Skips points inside the rectangle but not inside the one a pixel smaller, which
                // is the ring itself; the area it encloses is still compared.
                if (::PtInRect(&skip, p) && !::PtInRect(&inner, p))
                    continue;
                const COLORREF want = m_px[y * m_w + x];
                const COLORREF got = c.At(x, y);
                // The counter rises on mismatches alone. The first six are written out, and the
                // rest count towards the total in the message.
                if (want != got && misses++ < 6)
                    out << "(" << x << "," << y << ") got " << Hex(got) << " want " << Hex(want)
                        << "; ";
            }
        if (misses)
            out << misses << " pixels differ";
        return out.str();
    }

private:
    int m_w;
    int m_h;
    std::vector<COLORREF> m_px;
};

RECT Inset(RECT r, int n)
{
    ::InflateRect(&r, -n, -n);
    return r;
}

// The platform's dotted mark: some pixels of the ring just inside the rectangle are not the face.
bool HasDottedMark(const Canvas& canvas, const RECT& mark, COLORREF face)
{
    // A ring wholly in the face colour gives a count equal to its size, and one other pixel is
    // enough to report a mark. Anything else drawn across the ring would count as well.
    const RECT inside = Inset(mark, 1);
    const int ring = (mark.right - mark.left) * (mark.bottom - mark.top) -
                     (inside.right - inside.left) * (inside.bottom - inside.top);
    return canvas.Count(mark, face) - canvas.Count(inside, face) < ring;
}

class ImageButtonPaint : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Open());
        // Idle and hot get different faces and texts, so the colour found on the canvas tells
        // which state the button drew.
        for (int id : {IDC_PLAIN, IDC_CHECK, IDC_DEFAULT, IDC_BLANK, IDC_HIDDEN})
        {
            m_dlg.Button(id).SetIdleColors(kIdleFace, kIdleText, FALSE);
            m_dlg.Button(id).SetHotColors(kHotFace, kHotText, FALSE);
        }
    }

    // Paints the button as the dialog asks it to, hovered or not.
    std::unique_ptr<Canvas> Paint(ProbeButton& b, UINT state, BOOL hover = FALSE)
    {
        // The canvas has the size of the client area, so coordinates from ClientRectOf apply to it
        // directly.
        const RECT r = ClientRectOf(b.m_hWnd);
        auto canvas = std::make_unique<Canvas>(r.right, r.bottom, kSentinel);
        // Hovering is set as a flag, with no mouse involved. The flag stays on the button, but the
        // next Paint sets it again.
        b.m_bHover = hover;
        DrawThroughDialog(m_dlg, b, *canvas, state);
        return canvas;
    }

    TestDialog m_dlg;
};

TEST_F(ImageButtonPaint, FlatLookFaceAndBorderByHoverAndPress)
{
    enum Edge
    {
        None,
        Raised,
        Sunken
    };
    // A press alone brings the hot face, without hovering. Hovering raises the border and pressing
    // sinks it, and with the flat border off both leave the face bare.
    const struct
    {
        const char* label;
        BOOL hover;
        UINT state;
        BOOL flatBorder;
        COLORREF face;
        Edge edge;
    } cases[] = {
        {"idle: idle face, no edge", FALSE, 0, TRUE, kIdleFace, None},
        {"hovered: hot face, raised border", TRUE, 0, TRUE, kHotFace, Raised},
        {"hovered without flat border", TRUE, 0, FALSE, kHotFace, None},
        {"pressed, not hovered: sunken border", FALSE, ODS_SELECTED, TRUE, kHotFace, Sunken},
        {"pressed without flat border", FALSE, ODS_SELECTED, FALSE, kHotFace, None},
        {"focused flat button, cues hidden: no mark", FALSE, ODS_FOCUS | ODS_NOFOCUSRECT, TRUE,
         kIdleFace, None},
    };
    // The test relies on the button starting in the flat look; it switches just the border.
    ProbeButton& b = m_dlg.m_btnBlank;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        b.SetFlatBorder(c.flatBorder, FALSE);
        const auto canvas = Paint(b, c.state, c.hover);
        const RECT item = ClientRectOf(b.m_hWnd);
        Expected want(item.right, item.bottom, c.face);
        if (c.edge == Raised)
            want.Edge3d(item, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
        // Sunken is the raised edge with its two colours exchanged, so the shadow lies on the top
        // and left.
        if (c.edge == Sunken)
            want.Edge3d(item, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
        // No ring is skipped here, so a focus mark or a stray border pixel makes the comparison
        // fail.
        EXPECT_EQ(want.Diff(*canvas), "");
    }
}

TEST_F(ImageButtonPaint, RaisedLookFrameEdgesAndFocusMark)
{
    // The black frame comes with the focus or with the default button, and a press replaces the
    // two-ring edge by a single outline. The last row differs from the flat look, where the same
    // state shows no mark.
    const struct
    {
        const char* label;
        int id;
        UINT state;
        bool blackFrame;
        bool pressed;
        bool focusMark;
    } cases[] = {
        {"plain at rest", IDC_BLANK, 0, false, false, false},
        {"focused: black frame, edge inside it, mark", IDC_BLANK, ODS_FOCUS, true, false, true},
        {"pressed: shadow outline", IDC_BLANK, ODS_SELECTED, false, true, false},
        {"pressed and focused", IDC_BLANK, ODS_SELECTED | ODS_FOCUS, true, true, true},
        {"default button: frame without focus", IDC_DEFAULT, 0, true, false, false},
        {"focused, cues hidden: the raised look keeps its mark", IDC_BLANK,
         ODS_FOCUS | ODS_NOFOCUSRECT, true, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ProbeButton& b = m_dlg.Button(c.id);
        // Text would differ from the expected picture, so the caption is removed for the exact
        // comparison.
        b.SetWindowText(_T(""));
        b.SetFlatLook(FALSE, FALSE);
        const auto canvas = Paint(b, c.state);
        RECT item = ClientRectOf(b.m_hWnd);
        Expected want(item.right, item.bottom, c.pressed ? kHotFace : kIdleFace);
        if (c.blackFrame)
        {
            // The frame takes the outermost pixel and the rest moves in by one. In a 60 by 24
            // button the edge then starts at (1,1) and the mark at (4,4), against (0,0) and (3,3)
            // without the frame.
            want.Frame(item, RGB(0, 0, 0));
            item = Inset(item, 1);
        }
        if (c.pressed)
            want.Frame(item, Sys(COLOR_BTNSHADOW));
        else
            want.RaisedEdge(item);
        const RECT mark = Inset(item, 3);
        // The dotted mark is the platform's own pattern: check it is there and everything
        // else exactly.
        EXPECT_EQ(want.Diff(*canvas, c.focusMark ? mark : RECT{}), "");
        // Checked in both directions, so a mark drawn in a state that should have none is found as
        // well.
        EXPECT_EQ(HasDottedMark(*canvas, mark, c.pressed ? kHotFace : kIdleFace), c.focusMark);
    }
}

TEST_F(ImageButtonPaint, FlatFocusMarkWhileCuesShowOrWhenAsked)
{
    // The third row shows that the setting overrides hidden cues, and the fourth that it does not
    // stand in for the focus.
    const struct
    {
        const char* label;
        UINT state;
        BOOL flatFocusMark;
        bool mark;
    } cases[] = {
        {"focused, cues shown", ODS_FOCUS, FALSE, true},
        {"focused, cues hidden", ODS_FOCUS | ODS_NOFOCUSRECT, FALSE, false},
        {"focused, cues hidden, mark asked for", ODS_FOCUS | ODS_NOFOCUSRECT, TRUE, true},
        {"not focused, mark asked for", 0, TRUE, false},
    };
    ProbeButton& b = m_dlg.m_btnBlank;
    // The flat look has no black frame to move the mark, so one rectangle serves all the cases.
    const RECT mark = Inset(ClientRectOf(b.m_hWnd), 3);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        b.SetFlatFocusMark(c.flatFocusMark, FALSE);
        EXPECT_EQ(HasDottedMark(*Paint(b, c.state), mark, kIdleFace), c.mark);
    }
}

TEST_F(ImageButtonPaint, IconAtItsPlaceAndMovedWhenPressedOutsideCheckMode)
{
    const COLORREF red = RGB(255, 0, 0);
    // The shift applies to both axes. The last row is drawn with no pressed state from the dialog:
    // the checked setting alone makes the button look pressed.
    const struct
    {
        const char* label;
        int id;
        bool caption;
        UINT state;
        BOOL checked;
        int shift;
    } cases[] = {
        {"no caption: centred", IDC_BLANK, false, 0, FALSE, 0},
        {"no caption pressed: +1,+1", IDC_BLANK, false, ODS_SELECTED, FALSE, 1},
        {"caption: left edge plus 3", IDC_PLAIN, true, 0, FALSE, 0},
        {"caption pressed", IDC_PLAIN, true, ODS_SELECTED, FALSE, 1},
        {"check mode, checked: shows pressed, does not move", IDC_CHECK, false, 0, TRUE, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ProbeButton& b = m_dlg.Button(c.id);
        if (!c.caption)
            b.SetWindowText(_T(""));
        ASSERT_EQ(b.SetIcons(IDI_TEST_RED, 0), 0u);
        b.SetChecked(c.checked, FALSE);
        const auto canvas = Paint(b, c.state);
        const RECT item = ClientRectOf(b.m_hWnd);
        // In a button 100 wide an icon without a caption starts at (100 - 32) / 2 = 34, or 35 when
        // pressed; with a caption it starts at 3 or 4.
        const int left = (c.caption ? 3 : (item.right - 32) / 2) + c.shift;
        const int top = (item.bottom - 32) / 2 + c.shift;
        const RECT icon{left, top, left + 32, top + 32};
        EXPECT_EQ(canvas->Count(icon, red), 32 * 32) << "icon at " << left << "," << top;
        // The same 1024 red pixels over the whole button mean that no part of the icon was drawn
        // at a second place.
        EXPECT_EQ(canvas->Count(item, red), 32 * 32) << "and nowhere else";
        if (c.checked)
        {
            // Together with the unmoved icon this shows that the pushed state and the one-pixel
            // shift are separate in check mode.
            EXPECT_TRUE(b.m_bPushed);
        }
    }
}

TEST_F(ImageButtonPaint, DisabledIconIsDrawnGreyed)
{
    ProbeButton& b = m_dlg.m_btnBlank;
    ASSERT_EQ(b.SetIcons(IDI_TEST_RED, 0), 0u);
    const auto canvas = Paint(b, ODS_DISABLED);
    const RECT item = ClientRectOf(b.m_hWnd);
    const int left = (item.right - 32) / 2;
    const int top = (item.bottom - 32) / 2;
    const RECT icon{left, top, left + 32, top + 32};
    // The first count rules out the icon in its own colours, and the second requires something
    // other than the face where the icon belongs, without fixing the grey pattern.
    EXPECT_EQ(canvas->Count(item, RGB(255, 0, 0)), 0) << "no colour of the icon itself";
    EXPECT_LT(canvas->Count(icon, kIdleFace), 32 * 32) << "but its greyed rendering";
}

// Builds a bitmap from coloured rectangles. The parts should cover the whole area, and the
// reference must be a screen DC: a fresh memory DC holds a monochrome bitmap and would give a
// monochrome result. The caller receives the handle.
HBITMAP MakeBitmap(HDC hdcRef, int w, int h, const std::vector<std::pair<RECT, COLORREF>>& parts)
{
    HBITMAP bmp = ::CreateCompatibleBitmap(hdcRef, w, h);
    HDC dc = ::CreateCompatibleDC(hdcRef);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    for (const auto& [r, colour] : parts)
    {
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &r, brush);
        ::DeleteObject(brush);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bmp;
}

TEST_F(ImageButtonPaint, BitmapShowsThroughItsMask)
{
    ProbeButton& b = m_dlg.m_btnBlank;
    HDC screen = ::GetDC(nullptr);
    const COLORREF key = RGB(255, 0, 255);
    const COLORREF blue = RGB(0, 0, 255);
    // Left half blue, right half the key colour.
    HBITMAP keyed = MakeBitmap(screen, 8, 8, {{{0, 0, 4, 8}, blue}, {{4, 0, 8, 8}, key}});
    // An explicit mask with the right half set over an image that is not
    // black there: the image is ORed onto the face.
    HBITMAP ored = MakeBitmap(screen, 8, 8, {{{0, 0, 4, 8}, blue}, {{4, 0, 8, 8}, RGB(0, 0, 64)}});
    // Created without initial bits, so its content is undefined until the two fills below have
    // covered both halves.
    HBITMAP mask = ::CreateBitmap(8, 8, 1, 1, nullptr);
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, mask);
        ::PatBlt(dc, 0, 0, 4, 8, BLACKNESS);
        ::PatBlt(dc, 4, 0, 4, 8, WHITENESS);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    ::ReleaseDC(nullptr, screen);

    const RECT item = ClientRectOf(b.m_hWnd);
    const int left = (item.right - 8) / 2;
    const int top = (item.bottom - 8) / 2;
    // The 8 by 8 bitmap is centred, and each half is 4 by 8, which gives the 32 pixels expected in
    // the counts below.
    const RECT solid{left, top, left + 4, top + 8};
    const RECT through{left + 4, top, left + 8, top + 8};

    b.SetWindowText(_T(""));
    // The key colour is also the canvas colour, so key pixels that were drawn, or a face left out
    // beneath them, would both miss the count of face pixels.
    ASSERT_EQ(b.SetBitmaps(keyed, key, nullptr, 0), 0u);
    auto canvas = Paint(b, 0);
    EXPECT_EQ(canvas->Count(solid, blue), 32) << "image pixels replace the face";
    EXPECT_EQ(canvas->Count(through, kIdleFace), 32) << "key pixels show the face";

    ASSERT_EQ(b.SetMaskedBitmaps(ored, mask, nullptr, nullptr), 0u);
    // Drawn disabled on purpose: an icon is greyed in this state, a bitmap is not.
    canvas = Paint(b, ODS_DISABLED);
    EXPECT_EQ(canvas->Count(solid, blue), 32) << "a disabled button draws its bitmap unchanged";
    // A set mask bit keeps the face and the image is added to it: RGB(200, 0, 0) with RGB(0, 0,
    // 64) gives RGB(200, 0, 64). In the left half the mask is clear, so the face is removed and
    // plain blue remains.
    EXPECT_EQ(canvas->Count(through, kIdleFace | RGB(0, 0, 64)), 32) << "ORed onto the face";
}

TEST_F(ImageButtonPaint, HotBitmapWhileLitOrPressedIdleBitmapOtherwise)
{
    // Neither colour equals a face or text colour of the fixture; the hot face is RGB(0, 0, 200),
    // so it does not add to the count of this blue.
    const COLORREF hot = RGB(0, 0, 255);
    const COLORREF idle = RGB(255, 255, 0);
    const struct
    {
        const char* label;
        int id;
        BOOL hover;
        UINT state;
        BOOL checked;
        COLORREF shown;
        // Rows that leave this out get both bitmaps.
        bool idleAlone = false;
    } cases[] = {
        {"at rest", IDC_BLANK, FALSE, 0, FALSE, idle},
        {"lit", IDC_BLANK, TRUE, 0, FALSE, hot},
        {"pressed", IDC_BLANK, FALSE, ODS_SELECTED, FALSE, hot},
        {"check mode, lit: hovering does not change it", IDC_CHECK, TRUE, 0, FALSE, idle},
        {"check mode, checked", IDC_CHECK, FALSE, 0, TRUE, hot},
        {"an idle bitmap alone, at rest", IDC_BLANK, FALSE, 0, FALSE, idle, true},
        {"an idle bitmap alone is the one shown lit too", IDC_BLANK, TRUE, 0, FALSE, idle, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ProbeButton& b = m_dlg.Button(c.id);
        b.SetWindowText(_T(""));
        HDC screen = ::GetDC(nullptr);
        HBITMAP hotBmp = MakeBitmap(screen, 8, 8, {{{0, 0, 8, 8}, hot}});
        HBITMAP idleBmp = MakeBitmap(screen, 8, 8, {{{0, 0, 8, 8}, idle}});
        ::ReleaseDC(nullptr, screen);
        // Deletes the bitmap this case does not use and sets the handle to null in one step, so
        // the call below passes no hot bitmap instead of a deleted one.
        if (c.idleAlone)
            ::DeleteObject(std::exchange(hotBmp, nullptr));
        // The bitmaps contain no pixel of the key colour, so nothing in them is transparent and
        // the full 64 pixels should appear.
        ASSERT_EQ(b.SetBitmaps(hotBmp, kSentinel, idleBmp, kSentinel), 0u);
        b.SetChecked(c.checked, FALSE);
        const auto canvas = Paint(b, c.state, c.hover);
        const RECT item = ClientRectOf(b.m_hWnd);
        EXPECT_EQ(canvas->Count(item, c.shown), 64) << "the whole bitmap, once";
    }
}

struct TextColours
{
    int idle = 0, hot = 0, highlight = 0, shadow = 0;
    // The boxes start inside out, so the first pixel sets all four sides. A colour that does not
    // occur leaves its box that way.
    RECT highlightBox{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    RECT shadowBox{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

// Right and bottom stay exclusive: a first pixel at (5, 7) gives the box 5, 7, 6, 8. The explicit
// LONG is needed because RECT members and int are different types to std::min.
void Grow(RECT& box, int x, int y)
{
    box.left = std::min<LONG>(box.left, x);
    box.top = std::min<LONG>(box.top, y);
    box.right = std::max<LONG>(box.right, x + 1);
    box.bottom = std::max<LONG>(box.bottom, y + 1);
}

TextColours ScanText(const Canvas& c)
{
    TextColours t;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            const COLORREF p = c.At(x, y);
            // The comparison yields 0 or 1 and is added directly. It is exact, so a pixel blended
            // between text and face is not counted.
            t.idle += p == kIdleText;
            t.hot += p == kHotText;
            if (p == Sys(COLOR_BTNHIGHLIGHT))
            {
                ++t.highlight;
                Grow(t.highlightBox, x, y);
            }
            if (p == Sys(COLOR_BTNSHADOW))
            {
                ++t.shadow;
                Grow(t.shadowBox, x, y);
            }
        }
    return t;
}

TEST_F(ImageButtonPaint, CaptionColoursByStateAndEmbossedWhenDisabled)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    const TextColours idle = ScanText(*Paint(b, 0));
    EXPECT_GT(idle.idle, 20);
    // Without the embossing colours at rest, the counts for the disabled caption below can come
    // from the embossing alone.
    EXPECT_EQ(idle.hot + idle.highlight + idle.shadow, 0);

    const TextColours hot = ScanText(*Paint(b, 0, TRUE));
    EXPECT_GT(hot.hot, 20);
    EXPECT_EQ(hot.idle, 0);

    const TextColours grey = ScanText(*Paint(b, ODS_DISABLED));
    EXPECT_EQ(grey.idle + grey.hot, 0) << "the colour settings are not used";
    EXPECT_GT(grey.shadow, 20);
    EXPECT_GT(grey.highlight, 5);
    // The far edges are compared because they cannot be hidden: the shadow copy may cover
    // highlight pixels within its own box, but not the column and row just beyond it.
    EXPECT_EQ(grey.highlightBox.right, grey.shadowBox.right + 1)
        << "the highlight copy lies one pixel right";
    EXPECT_EQ(grey.highlightBox.bottom, grey.shadowBox.bottom + 1) << "and one pixel down";
}

TEST_F(ImageButtonPaint, CaptionCentredOnTheButton)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    const auto canvas = Paint(b, 0);
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < canvas->Height(); ++y)
        for (int x = 0; x < canvas->Width(); ++x)
            if (canvas->At(x, y) == kIdleText)
                Grow(box, x, y);
    // Left plus right is twice the centre, and the client area starts at 0, so a centred box sums
    // to the button's width. A tolerance of 4 allows the centre to be 2 pixels off across, and 6
    // allows 3 down.
    const RECT item = ClientRectOf(b.m_hWnd);
    // Ink sits inside the measured box, so allow the font's side bearings.
    EXPECT_NEAR(box.left + box.right, item.right, 4) << "centred across";
    EXPECT_NEAR(box.top + box.bottom, item.bottom, 6) << "centred down";
}

// Returns the smallest rectangle around the pixels of one colour, with left greater than right
// when there are none.
RECT InkBox(const Canvas& c, COLORREF colour)
{
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.At(x, y) == colour)
                Grow(box, x, y);
    return box;
}

TEST_F(ImageButtonPaint, IconAndCaptionPlacedByTheLayout)
{
    // The caption's shift is read against a layout that leaves the caption where it is: twice
    // the move of its centre is the change of its rectangle's left plus right (or top plus
    // bottom), within one pixel of rounding.
    ProbeButton& b = m_dlg.m_btnPlain;
    ASSERT_EQ(b.SetIcons(IDI_TEST_RED, 0), 0u);
    const RECT item = ClientRectOf(b.m_hWnd);
    const int R = item.right;
    const int B = item.bottom;
    // For the image on the left the caption's rectangle runs from 35 to R, and 35 + R against 0 +
    // R is a change of 35, moving the centre by 17.5. On the right it runs from 3 to R - 35, a
    // change of 3 - 35 = -32.
    const struct
    {
        const char* label;
        int layout;
        int iconLeft, iconTop;
        int captionSumX, captionSumY;
    } cases[] = {
        {"image left: icon at 3, caption from 35", CImageButton::LayoutImageLeft, 3, (B - 32) / 2,
         35, 0},
        {"image above: icon at the top, caption from 32 down", CImageButton::LayoutImageAbove,
         (R - 32) / 2, 3, 0, 32},
        {"image right: icon 35 from the right, caption from 3 to there",
         CImageButton::LayoutImageRight, R - 35, (B - 32) / 2, 3 - 35, 0},
    };
    // 7 is none of the three named layouts. The icon then sits at the corner and the caption keeps
    // the whole button, which gives the reference position for the cases below.
    b.SetImageLayout(7, FALSE);
    const auto still = Paint(b, 0);
    EXPECT_EQ(still->Count({0, 0, 32, 32}, RGB(255, 0, 0)), 32 * 32)
        << "another layout puts the icon at the corner";
    const RECT ref = InkBox(*still, kIdleText);
    // An inside-out box would make the differences below meaningless, so the test stops here when
    // there is no ink.
    ASSERT_LT(ref.left, ref.right) << "a caption is drawn";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        b.SetImageLayout(c.layout, FALSE);
        const auto canvas = Paint(b, 0);
        const RECT icon{c.iconLeft, c.iconTop, c.iconLeft + 32, c.iconTop + 32};
        EXPECT_EQ(canvas->Count(icon, RGB(255, 0, 0)), 32 * 32)
            << "icon at " << c.iconLeft << "," << c.iconTop;
        EXPECT_EQ(canvas->Count(item, RGB(255, 0, 0)), 32 * 32) << "and nowhere else";
        const RECT ink = InkBox(*canvas, kIdleText);
        // An equal width means that the narrower rectangle did not wrap the caption differently,
        // so the shift of its centre can be compared.
        EXPECT_EQ(ink.right - ink.left, ref.right - ref.left) << "the same caption";
        EXPECT_NEAR((ink.left + ink.right) - (ref.left + ref.right), c.captionSumX, 1);
        EXPECT_NEAR((ink.top + ink.bottom) - (ref.top + ref.bottom), c.captionSumY, 1);
        RECT overlap{};
        EXPECT_FALSE(::IntersectRect(&overlap, &ink, &icon)) << "caption clear of the icon";
    }
}

TEST_F(ImageButtonPaint, CaptionWrapsCentresEachLineAndUnderlinesTheMnemonic)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    const RECT item = ClientRectOf(b.m_hWnd);
    // Sets the caption, paints the button at rest and returns the ink's box with the number of ink
    // pixels. The new caption stays on the button afterwards.
    const auto inkOf = [&](const char* caption)
    {
        b.SetWindowText(ToText(caption).c_str());
        const auto canvas = Paint(b, 0);
        return std::make_pair(InkBox(*canvas, kIdleText), canvas->Count(item, kIdleText));
    };
    // A one-pixel canvas is enough here, as just its DC is needed for the font's height.
    Canvas probe(1, 1, 0);
    TEXTMETRICA tm{};
    ::GetTextMetricsA(probe.Dc(), &tm);

    const auto [wrapped, wrappedInk] = inkOf("Open the selected files now");
    // The ink of a single line fits within the font's height, so a taller box needs at least a
    // second line.
    EXPECT_GT(wrapped.bottom - wrapped.top, tm.tmHeight) << "wrapped onto more lines";
    EXPECT_GE(wrapped.left, 0);
    EXPECT_LE(wrapped.right, item.right) << "within the button";

    // Two lines, the second one letter: centred, it sits in the middle of the button.
    const auto [twoLines, twoLinesInk] = inkOf("Open\r\ni");
    EXPECT_GT(twoLines.bottom - twoLines.top, tm.tmHeight) << "a line break starts a line";
    // A strip half an ascent high, measured up from the lowest ink, holds the second line and
    // nothing of the first. With an ascent of 12 and ink ending at 40 it covers rows 34 to 39.
    const RECT lastLine{0, twoLines.bottom - tm.tmAscent / 2, item.right, twoLines.bottom};
    // The helper's canvas is gone after its call, so the same caption is painted again to look at
    // single rows.
    b.SetWindowText(_T("Open\r\ni"));
    const auto canvas = Paint(b, 0);
    RECT i{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = lastLine.top; y < lastLine.bottom; ++y)
        for (int x = 0; x < item.right; ++x)
            if (canvas->At(x, y) == kIdleText)
                Grow(i, x, y);
    EXPECT_NEAR(i.left + i.right, item.right, 4) << "the short line is centred";

    const auto [plain, plainInk] = inkOf("Open");
    const auto [mnemonic, mnemonicInk] = inkOf("&Open");
    // The underline may reach a pixel past the O; an ampersand would add a glyph.
    EXPECT_NEAR(mnemonic.right - mnemonic.left, plain.right - plain.left, 2)
        << "the ampersand is not drawn";
    // The letters are the same in both captions, so the additional ink comes from the underline.
    EXPECT_GT(mnemonicInk, plainInk) << "it underlines the O";
    b.SetWindowText(_T("&Open"));
}

TEST_F(ImageButtonPaint, TransparentFaceCopiesTheParentOnce)
{
    ProbeButton& b = m_dlg.m_btnHidden;
    b.SetWindowText(_T(""));
    b.SetTransparentFace(TRUE, FALSE);
    const COLORREF green = m_dlg.m_crBackground;
    const COLORREF blue = RGB(20, 40, 220);
    const RECT item = ClientRectOf(b.m_hWnd);
    // The counts below must equal the whole client area, so one pixel of another colour fails
    // them.
    const int all = item.right * item.bottom;

    // Redraws the dialog at once, so that its current background is there to be copied before the
    // button paints.
    m_dlg.RedrawWindow();
    EXPECT_EQ(Paint(b, 0)->Count(item, green), all) << "the parent's pixels under the button";

    // The parent now shows blue, but the button still has its green copy. The difference in colour
    // is what makes the use of the cache visible.
    m_dlg.m_crBackground = blue;
    m_dlg.RedrawWindow();
    EXPECT_EQ(Paint(b, 0)->Count(item, green), all) << "later paints use the cached copy";

    b.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(b.m_dcFaceCache.GetSafeHdc(), nullptr) << "a colour change drops the cache";
    // The dialog was already redrawn in blue above, so the new copy finds that colour without
    // another redraw.
    EXPECT_EQ(Paint(b, 0)->Count(item, blue), all) << "and the next paint copies again";
}

TEST_F(ImageButtonPaint, ControlColourRequestGetsTheHollowBrush)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    HDC dc = ::GetDC(b.m_hWnd);
    // Sent as the system sends it before a button is painted, with the button's DC and window
    // handle.
    const LRESULT brush = m_dlg.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(b.m_hWnd));
    ::ReleaseDC(b.m_hWnd, dc);
    // The hollow brush fills nothing, so the background is not painted over before the button
    // draws its own face. Stock objects have one handle each, so comparing handles is enough.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), ::GetStockObject(NULL_BRUSH));
}

TEST_F(ImageButtonPaint, SystemPaintRequestReachesDrawItem)
{
    ProbeButton& b = m_dlg.m_btnBlank;
    const RECT item = ClientRectOf(b.m_hWnd);
    Canvas canvas(item.right, item.bottom, kSentinel);
    // Sent straight to the button, not through the dialog as Paint does, so this covers the route
    // from the button's own message to its drawing.
    b.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    // A request that was ignored or only partly painted would leave canvas colour behind and lower
    // the count.
    EXPECT_EQ(canvas.Count(item, kIdleFace), item.right * item.bottom);
}
} // namespace
