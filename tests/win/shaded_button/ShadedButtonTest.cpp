#include "ShadeHarness.h"
#include "ShadeTestIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using namespace shade_test;

constexpr COLORREF kSentinel = RGB(1, 2, 3);
constexpr COLORREF kDemoTint = 0x00FF3737;

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

COLORREF Blend(COLORREF from, COLORREF to, int percent)
{
    const auto mix = [&](int a, int b) { return (a * (100 - percent) + b * percent) / 100; };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

std::vector<BYTE> PixelBytes(const CDibImage& image)
{
    const shade::DibBlock& b = image.Block();
    return std::vector<BYTE>(b.GetBits(), b.GetBits() + b.GetHeader().biSizeImage);
}

// A 16 x 16 opaque red icon.
HICON RedIcon()
{
    std::vector<std::uint32_t> red(16 * 16, 0x00FF0000);
    const std::vector<BYTE> mask(16 * 16 / 8, 0);
    ICONINFO info{TRUE, 0, 0, ::CreateBitmap(16, 16, 1, 1, mask.data()),
                  ::CreateBitmap(16, 16, 1, 32, red.data())};
    const HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return icon;
}

void MoveMouse(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    Pump(80);
}

void LeftButton(DWORD flag)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flag;
    ::SendInput(1, &in, sizeof(in));
    Pump(80);
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(ShadedButtonShade, FacesTakeTheWindowSizeAndTheSystemColours)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& button = dlg.m_buttons[0];
    const RECT wr = ScreenRectOf(button.m_hWnd);
    EXPECT_EQ(button.m_dibFace.Block().GetBlock(), nullptr) << "no face before the first call";

    const DWORD total =
        button.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, kDemoTint);

    const shade::DibBlock& face = button.m_dibFace.Block();
    EXPECT_EQ(face.GetWidth(), Width(wr));
    EXPECT_EQ(face.GetHeight(), Height(wr));
    EXPECT_EQ(face.GetHeader().biBitCount, 8);
    EXPECT_EQ(total, 40u + 1024u + DWORD(face.GetRowBytes() * Height(wr)));
    EXPECT_EQ(total, button.m_dibHotFace.GetTotalBytes());

    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF normal0 = Blend(shadow, kDemoTint, 5);
    const COLORREF normal255 = Blend(highlight, kDemoTint, 5);
    EXPECT_EQ(Hex(TableColour(button.m_dibFace, 0)), Hex(normal0));
    EXPECT_EQ(Hex(TableColour(button.m_dibFace, 255)), Hex(normal255));
    EXPECT_EQ(Hex(TableColour(button.m_dibHotFace, 0)), Hex(Blend(normal0, highlight, 20)));
    EXPECT_EQ(Hex(TableColour(button.m_dibHotFace, 255)), Hex(Blend(normal255, highlight, 20)));
    EXPECT_EQ(PixelBytes(button.m_dibHotFace), PixelBytes(button.m_dibFace));
}

TEST(ShadedButtonShade, GrainContinuesTheRuntimesRandomSequence)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& a = dlg.m_buttons[0];
    ProbeShadedButton& b = dlg.m_buttons[1];
    std::srand(5);
    a.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
    std::srand(5);
    b.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
    EXPECT_EQ(PixelBytes(a.m_dibFace), PixelBytes(b.m_dibFace)) << "the same stretch of rand";
    b.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
    EXPECT_NE(PixelBytes(a.m_dibFace), PixelBytes(b.m_dibFace)) << "not reseeded";
}

TEST(ShadedButtonPaintFace, PicksTheFaceAndOffsetByHoverAndPress)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& button = dlg.m_buttons[0];
    button.SetShadeStyle(CShadedButton::ShadeDiagonal, 8, 40, 5, kDemoTint);
    const int w = button.m_dibFace.Block().GetWidth();
    const int h = button.m_dibFace.Block().GetHeight();

    const struct
    {
        const char* label;
        BOOL hover, pushed;
        bool hot;
        int offset;
    } cases[] = {
        {"idle: normal face at 0, 0", FALSE, FALSE, false, 0},
        {"pressed without hover: normal face at 0, 0", FALSE, TRUE, false, 0},
        {"hovered: hot face at 0, 0", TRUE, FALSE, true, 0},
        {"hovered and pressed: hot face at 1, 1", TRUE, TRUE, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Canvas canvas(w + 2, h + 2, kSentinel);
        button.m_bHover = c.hover;
        button.m_bPushed = c.pushed;
        EXPECT_EQ(button.PaintFace(CDC::FromHandle(canvas.Dc()), nullptr), 0u);
        const CDibImage& face = c.hot ? button.m_dibHotFace : button.m_dibFace;
        for (int y = 0; y < h + 2; ++y)
            for (int x = 0; x < w + 2; ++x)
            {
                const int fx = x - c.offset, fy = y - c.offset;
                const bool inside = fx >= 0 && fy >= 0 && fx < w && fy < h;
                const COLORREF want = inside ? ImageColour(face, fx, fy) : kSentinel;
                ASSERT_EQ(Hex(canvas.At(x, y)), Hex(want)) << "at " << x << "," << y;
            }
    }
    button.m_bHover = FALSE;
    button.m_bPushed = FALSE;
    EXPECT_EQ(button.PaintFace(nullptr, nullptr), 0u);
}

// Pixels of the strip right of the caption, between the edge and the focused
// button's dotted mark three pixels inside it (clear of icon and text), that
// differ from the face drawn at the offset.
int StripMismatches(const Canvas& shot, const CDibImage& face, int offset)
{
    int n = 0;
    const int w = shot.Width(), h = shot.Height();
    for (int y = 2; y < h - 2; ++y)
        for (int x = w - 3; x < w - 1; ++x)
            n += shot.At(x, y) == ImageColour(face, x - offset, y - offset) ? 0 : 1;
    return n;
}

// What the screen shows of the button, in its window coordinates.
struct Shot
{
    explicit Shot(HWND hwnd)
        : rect(ScreenRectOf(hwnd)), canvas(Width(rect), Height(rect), kSentinel)
    {
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump(30);
        canvas.GrabScreen(rect);
    }
    RECT rect;
    Canvas canvas;
};

TEST(ShadedButtonOnScreen, FaceUnderEdgeIconAndCaptionLighterUnderThePointer)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& button = dlg.m_buttons[0];
    button.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, kDemoTint);
    ASSERT_EQ(button.SetIcons(RedIcon(), nullptr), 0u);
    const RECT wr = ScreenRectOf(button.m_hWnd);
    const int w = Width(wr), h = Height(wr);
    MoveMouse({wr.right + 40, wr.bottom + 40});

    const auto captionInk = [&](const Canvas& c)
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 20; x < w - 4; ++x)
                n += c.At(x, y) == ::GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
        return n;
    };

    const Shot idle(button.m_hWnd);
    EXPECT_FALSE(button.m_bHover);
    EXPECT_EQ(StripMismatches(idle.canvas, button.m_dibFace, 0), 0);
    EXPECT_EQ(Hex(idle.canvas.At(0, 0)), Hex(ImageColour(button.m_dibFace, 0, 0)))
        << "flat and not hovered: no edge over the face";
    EXPECT_EQ(Hex(idle.canvas.At(3 + 8, (h - 16) / 2 + 8)), Hex(RGB(255, 0, 0)))
        << "icon over the face";
    EXPECT_GT(captionInk(idle.canvas), 10) << "caption over the face";

    MoveMouse(Centre(wr));
    ASSERT_TRUE(button.m_bHover) << "the pointer over the button lights it";
    const Shot hot(button.m_hWnd);
    EXPECT_EQ(StripMismatches(hot.canvas, button.m_dibHotFace, 0), 0);
    EXPECT_EQ(Hex(hot.canvas.At(5, 0)), Hex(::GetSysColor(COLOR_BTNHIGHLIGHT)))
        << "raised edge, top";
    EXPECT_EQ(Hex(hot.canvas.At(5, h - 1)), Hex(::GetSysColor(COLOR_BTNSHADOW)))
        << "raised edge, bottom";
    EXPECT_GT(captionInk(hot.canvas), 10);
    EXPECT_GT(hot.canvas.Brightness(), idle.canvas.Brightness() + 5.0)
        << "hot " << hot.canvas.Brightness() << ", normal " << idle.canvas.Brightness();

    LeftButton(MOUSEEVENTF_LEFTDOWN);
    const Shot pressed(button.m_hWnd);
    LeftButton(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(StripMismatches(pressed.canvas, button.m_dibHotFace, 1), 0)
        << "the hot face one pixel down and right";
    EXPECT_EQ(Hex(pressed.canvas.At(5, 0)), Hex(::GetSysColor(COLOR_BTNSHADOW))) << "sunken edge";

    MoveMouse({wr.right + 40, wr.bottom + 40});
    const Shot left(button.m_hWnd);
    EXPECT_FALSE(button.m_bHover);
    EXPECT_EQ(StripMismatches(left.canvas, button.m_dibFace, 0), 0);
}

TEST(ShadedButtonOnScreen, NineStylesEachShowTheirOwnFace)
{
    ShadeDialog dlg(IDD_SHADE_STYLES, IDC_STYLE_FIRST, 9);
    ASSERT_TRUE(dlg.Open());
    for (unsigned style = 0; style < 9; ++style)
        dlg.m_buttons[style].SetShadeStyle(style, 8, 20, 5, kDemoTint);
    ::SetCursorPos(1200, 1000);
    ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(100);
    for (unsigned style = 0; style < 9; ++style)
    {
        SCOPED_TRACE(style);
        ProbeShadedButton& button = dlg.m_buttons[style];
        const Shot shot(button.m_hWnd);
        const int w = shot.canvas.Width(), h = shot.canvas.Height();
        int matching = 0, samples = 0;
        // The left and right strips: clear of the centred caption.
        for (int y = 0; y < h; ++y)
            for (const int x : {1, 2, w - 3, w - 2})
            {
                ++samples;
                matching += shot.canvas.At(x, y) == ImageColour(button.m_dibFace, x, y) ? 1 : 0;
            }
        EXPECT_EQ(matching, samples);
    }
    // Keeps the dialog up for a screenshot (import -window root) when asked.
    if (const char* hold = std::getenv("PP_SHADE_HOLD_MS"))
        Pump(DWORD(std::atoi(hold)));
}
} // namespace
