/*
 * Opens real dialogs with shaded buttons and checks the two 8-bit faces each button keeps, one
 * normal and one for hovering, by their stored levels, their colour tables and the pixels they
 * leave on a canvas or the screen. Most tests open a dialog, call SetShadeStyle, then compare a
 * picture with the face through ImageColour. Screen pictures go through Shot, which waits for
 * pending painting before it copies the pixels. The tests share the mouse pointer, the system
 * colours, the apps theme and the runtime's random sequence, so each sets up the state it depends
 * on before it looks.
 */
#include "ShadeHarness.h"
#include "ShadeTestIds.h"

#include "tests/win/support/SchemeSettings.h"
#include "tests/win/support/WindowDriver.h"
#include <pathpicker/framework/SystemLook.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace pathpicker;

namespace
{
using namespace shade_test;

// A near-black fill that marks pixels nothing has drawn on. A test that expects untouched margins
// compares them with this value.
constexpr COLORREF kSentinel = RGB(1, 2, 3);
// COLORREF stores blue in the high byte, so this is blue 255 with green and red 55. Blue therefore
// comes out higher than red and green in the expected tables.
constexpr COLORREF kDemoTint = 0x00FF3737;

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// The stored levels row by row, without the row padding, which nothing writes.
std::vector<BYTE> Levels(const shade::DibBlock& b)
{
    std::vector<BYTE> levels;
    for (int r = 0; r < b.GetHeight(); ++r)
    {
        // Rows are stepped by their stored length, not by the width. In an 8-bit DIB a row is
        // rounded up to four bytes, so a 133 pixel row takes 136.
        const BYTE* row = b.GetBits() + r * b.GetRowBytes();
        levels.insert(levels.end(), row, row + b.GetWidth());
    }
    return levels;
}
std::vector<BYTE> Levels(const CDibImage& image)
{
    return Levels(image.Block());
}

// A face's size, then its levels along the middle row and the middle column at every eighth.
std::string SampledLevels(const shade::DibBlock& b)
{
    const int w = b.GetWidth(), h = b.GetHeight();
    // Reads by stored row, so y counts rows in memory order. The cast to int makes the level print
    // as a number instead of a character.
    const auto at = [&b](int x, int y) { return int(b.GetBits()[y * b.GetRowBytes() + x]); };
    std::string out = std::to_string(w) + "x" + std::to_string(h) + ":";
    for (int i = 0; i < 8; ++i)
        out += " " + std::to_string(at(i * w / 8, h / 2));
    out += " |";
    // Both sweeps cross at i = 4. For 133 x 57 that is column 66, row 28, so the fifth number of
    // each half is the same pixel and must agree.
    for (int i = 0; i < 8; ++i)
        out += " " + std::to_string(at(w / 2, i * h / 8));
    return out;
}

int CrtRandom()
{
    // Keeps the low fifteen bits, so the result lies from 0 to 32767 even where RAND_MAX is
    // larger. Each call also advances the shared sequence by one value, which the grain test
    // relies on to skip and to compare positions.
    return std::rand() & 0x7FFF;
}

// Puts the classic grey button colours in place for one test and restores the
// system's own afterwards.
class ClassicGreyColours
{
public:
    ClassicGreyColours()
    {
        // The current colours must be read before SetSysColors replaces them, or the destructor
        // would put the grey back instead of the user's colours.
        for (std::size_t i = 0; i < kElements.size(); ++i)
            m_saved[i] = ::GetSysColor(kElements[i]);
        const std::array<COLORREF, 3> grey = {RGB(255, 255, 255), RGB(192, 192, 192),
                                              RGB(128, 128, 128)};
        // The call changes the colours for the whole desktop session, not just this process. The
        // result is kept so that tests can stop early through IsSet and the destructor knows
        // whether there is anything to undo.
        m_bSet = ::SetSysColors(int(kElements.size()), kElements.data(), grey.data()) != FALSE;
    }
    ~ClassicGreyColours()
    {
        if (m_bSet)
            ::SetSysColors(int(kElements.size()), kElements.data(), m_saved.data());
    }
    ClassicGreyColours(const ClassicGreyColours&) = delete;
    ClassicGreyColours& operator=(const ClassicGreyColours&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    // The order must match the grey array in the constructor: highlight 255, face 192, shadow 128.
    // m_saved uses the same indexes.
    static constexpr std::array<INT, 3> kElements = {COLOR_BTNHIGHLIGHT, COLOR_BTNFACE,
                                                     COLOR_BTNSHADOW};
    std::array<COLORREF, 3> m_saved{};
    bool m_bSet = false;
};

// A 16 x 16 opaque red icon.
HICON RedIcon()
{
    // Pixels of a 32-bit bitmap are 0x00RRGGBB, the reverse of COLORREF, so this is red. The alpha
    // byte is zero in all of them, which leaves the mask to decide what is opaque, and its zero
    // bits mean opaque.
    std::vector<std::uint32_t> red(16 * 16, 0x00FF0000);
    const std::vector<BYTE> mask(16 * 16 / 8, 0);
    ICONINFO info{TRUE, 0, 0, ::CreateBitmap(16, 16, 1, 1, mask.data()),
                  ::CreateBitmap(16, 16, 1, 32, red.data())};
    // CreateIconIndirect copies both bitmaps, so they are deleted here and the icon stays valid.
    // The icon itself belongs to the caller.
    const HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return icon;
}

void MoveMouse(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    // The move reaches the button as messages, so they have to be pumped before m_bHover or the
    // screen can show the effect.
    PumpFor(80);
}

// Sends one real button event at the pointer's current position, so the pointer has to be moved
// first. Each press needs its own release call, or the button stays down for whatever runs next.
void LeftButton(DWORD flag)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flag;
    ::SendInput(1, &in, sizeof(in));
    PumpFor(80);
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Checks a face's size, byte count and colour table after one SetShadeStyle call. The grey colours
// are put in place after the dialog opens but before shading, because the table is built from the
// colours current at that call.
TEST(ShadedButtonShade, FacesTakeTheWindowSizeAndTheSystemColours)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& button = dlg.m_buttons[0];
    const RECT wr = ScreenRectOf(button.m_hWnd);
    EXPECT_EQ(button.m_dibFace.Block().GetBlock(), nullptr) << "no face before the first call";

    const ClassicGreyColours grey;
    ASSERT_TRUE(grey.IsSet());
    // Opening the dialog and changing the system colours both leave repaints pending. They are
    // drained first, so that an update region found after SetShadeStyle can only come from that
    // call.
    pp::test::PumpUntil([&] { return !::GetUpdateRect(button.m_hWnd, nullptr, FALSE); }, 15000);
    const DWORD total =
        button.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, kDemoTint);
    EXPECT_FALSE(::GetUpdateRect(button.m_hWnd, nullptr, FALSE)) << "repaints nothing";

    const shade::DibBlock& face = button.m_dibFace.Block();
    EXPECT_EQ(face.GetWidth(), Width(wr));
    EXPECT_EQ(face.GetHeight(), Height(wr));
    EXPECT_EQ(face.GetHeader().biBitCount, 8);
    // The sum is a 40 byte header, 256 table entries of four bytes and the padded rows. A 133 x 57
    // face would give 40 + 1024 + 136 * 57 = 8816.
    EXPECT_EQ(total, 40u + 1024u + DWORD(face.GetRowBytes() * Height(wr)));
    EXPECT_EQ(total, button.m_dibHotFace.GetTotalBytes());
    {
        // The window's size, border included, not the client area's.
        ProbeShadedButton& bordered = dlg.m_buttons[1];
        const RECT br = ScreenRectOf(bordered.m_hWnd);
        RECT client{};
        ::GetClientRect(bordered.m_hWnd, &client);
        ASSERT_LT(client.right, Width(br));
        bordered.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
        EXPECT_EQ(bordered.m_dibFace.Block().GetWidth(), Width(br));
        EXPECT_EQ(bordered.m_dibFace.Block().GetHeight(), Height(br));
    }

    // Shadow at 0, face at 128, highlight at 255; tinted 5 percent, the hot
    // face 20 percent towards the highlight.
    const struct
    {
        int entry;
        COLORREF normal, hot;
    } table[] = {
        {0, RGB(124, 124, 134), RGB(150, 150, 158)},
        {11, RGB(129, 129, 139), RGB(154, 154, 162)},
        {128, RGB(185, 185, 195), RGB(199, 199, 207)},
        {255, RGB(245, 245, 255), RGB(247, 247, 255)},
    };
    // Worked for entry 11: the grey is 128 + 64 * 11 / 128 = 133, and 95 percent of it plus 5
    // percent of the tint's red 55 gives 129. The hot face adds a fifth of the remaining 126 and
    // gives 154. Blue mixes with 255 instead and gives 139, then 162.
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(Hex(TableColour(button.m_dibFace, row.entry)), Hex(row.normal));
        EXPECT_EQ(Hex(TableColour(button.m_dibHotFace, row.entry)), Hex(row.hot));
    }
    // The hot face has the same grain and differs in its colour table alone. Were the levels to
    // differ, the texture would jump when the pointer enters the button.
    EXPECT_EQ(Levels(button.m_dibHotFace), Levels(button.m_dibFace));
}

// Each call takes the next stretch of the runtime's sequence: b, shaded after
// a, shows what a would show with the stretch a used skipped.
TEST(ShadedButtonShade, GrainContinuesTheRuntimesRandomSequence)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& a = dlg.m_buttons[0];
    ProbeShadedButton& b = dlg.m_buttons[1];
    const RECT ar = ScreenRectOf(a.m_hWnd);
    // The number of random values one call is expected to use, one per pixel: 7581 for a 133 x 57
    // button. The normal and the hot face share that one stretch.
    const int stretch = Width(ar) * Height(ar);

    std::srand(5);
    a.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
    const std::vector<BYTE> first = Levels(a.m_dibFace);
    b.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
    // The value that follows both stretches. It is compared again at the end, where a skipped
    // stretch and one shading must leave the sequence at the same place.
    const int after = CrtRandom();

    std::srand(5);
    a.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
    EXPECT_EQ(Levels(a.m_dibFace), first) << "the sequence as the runtime seeds it";

    std::srand(5);
    for (int i = 0; i < stretch; ++i)
        CrtRandom();
    a.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
    // The vectors can be equal only if both buttons have the same window size, since a different
    // size changes the number of levels and where the rows break.
    EXPECT_EQ(Levels(a.m_dibFace), Levels(b.m_dibFace)) << "b took the stretch after a's";
    EXPECT_NE(Levels(b.m_dibFace), first) << "not reseeded";
    EXPECT_EQ(CrtRandom(), after) << "one value per pixel, none left over";
}

// Calls PaintFace directly on a memory canvas with the two flags set by hand, so no mouse input or
// edge drawing takes part. Each pixel is compared, the margin included.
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
        // The two spare columns and rows leave room for the face moved to 1, 1. In that case
        // column 0 and column w + 1 must both keep the fill, which shows that the face is shifted
        // and not stretched.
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
    // The flags were forced without any pointer over the button, so they are put back before the
    // dialog goes on. A null DC must also return 0.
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
    // Covers columns w - 3 and w - 2 and rows 2 to h - 3, so a button 57 high gives 106 pixels.
    // With offset 1 the lookups move to x - 1, y - 1 and still fall inside the face.
    for (int y = 2; y < h - 2; ++y)
        for (int x = w - 3; x < w - 1; ++x)
            n += shot.At(x, y) == ImageColour(face, x - offset, y - offset) ? 0 : 1;
    return n;
}

enum class Paint
{
    Afresh, // after a change that repaints nothing by itself
    AsItIs, // after real input: what the control's own repaint left there
};

// What the screen shows of the button, in its window coordinates.
struct Shot
{
    explicit Shot(HWND hwnd, Paint paint = Paint::Afresh)
        : rect(ScreenRectOf(hwnd)), canvas(Width(rect), Height(rect), kSentinel)
    {
        // SetShadeStyle changes the face without invalidating the window, so the old picture would
        // stay up without this forced repaint. AsItIs leaves it out on purpose: if the control
        // failed to repaint itself, the stale pixels show in the shot.
        if (paint == Paint::Afresh)
            ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // Grabbing while an update region is pending would copy a half-painted or older picture.
        pp::test::PumpUntil([&] { return !::GetUpdateRect(hwnd, nullptr, FALSE); }, 15000);
        canvas.GrabScreen(rect);
    }
    // Must stay declared before canvas: members are initialised in declaration order and the
    // canvas takes its size from this rectangle.
    RECT rect;
    Canvas canvas;
};

// Follows one button through idle, hovered, pressed and left, with real mouse input. The steps
// build on each other, so their order matters. Only the first shot forces a repaint; the later
// ones also prove that the control repaints itself on each change.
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

    // Counts pixels in the exact text colour. It starts at column 20 to skip the icon, which
    // covers columns 3 to 18, and stops short of the right edge.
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
    // The centre of a 16 x 16 icon placed three pixels from the left and centred in height. For h
    // = 57 that is x = 11, y = 20 + 8 = 28.
    EXPECT_EQ(Hex(idle.canvas.At(3 + 8, (h - 16) / 2 + 8)), Hex(RGB(255, 0, 0)))
        << "icon over the face";
    EXPECT_GT(captionInk(idle.canvas), 10) << "caption over the face";

    MoveMouse(Centre(wr));
    ASSERT_TRUE(button.m_bHover) << "the pointer over the button lights it";
    const Shot hot(button.m_hWnd, Paint::AsItIs);
    EXPECT_EQ(StripMismatches(hot.canvas, button.m_dibHotFace, 0), 0);
    EXPECT_EQ(Hex(hot.canvas.At(5, 0)), Hex(::GetSysColor(COLOR_BTNHIGHLIGHT)))
        << "raised edge, top";
    EXPECT_EQ(Hex(hot.canvas.At(5, h - 1)), Hex(::GetSysColor(COLOR_BTNSHADOW)))
        << "raised edge, bottom";
    EXPECT_GT(captionInk(hot.canvas), 10);
    EXPECT_GT(hot.canvas.Brightness(), idle.canvas.Brightness() + 5.0)
        << "hot " << hot.canvas.Brightness() << ", normal " << idle.canvas.Brightness();

    LeftButton(MOUSEEVENTF_LEFTDOWN);
    // The picture has to be taken between the press and the release, since the sunken edge and the
    // shifted face last just that long.
    const Shot pressed(button.m_hWnd, Paint::AsItIs);
    LeftButton(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(StripMismatches(pressed.canvas, button.m_dibHotFace, 1), 0)
        << "the hot face one pixel down and right";
    EXPECT_EQ(Hex(pressed.canvas.At(5, 0)), Hex(::GetSysColor(COLOR_BTNSHADOW))) << "sunken edge";

    MoveMouse({wr.right + 40, wr.bottom + 40});
    const Shot left(button.m_hWnd, Paint::AsItIs);
    EXPECT_FALSE(button.m_bHover);
    EXPECT_EQ(StripMismatches(left.canvas, button.m_dibFace, 0), 0);
}

// The face each style shows on the screen is the one known for its style and seed, and no
// other style's.
TEST(ShadedButtonOnScreen, NineStylesEachShowTheirOwnFace)
{
    // Each face's size and its levels along the middle row and the middle column, every eighth
    // of the way, as the styles make them from seeds 11 to 19 under this runtime's sequence.
    const std::string kFaces[9] = {
        "133x57: 119 122 131 116 123 117 138 134 | 130 135 122 117 123 138 122 117",
        "133x57: 188 164 157 133 128 100 102 82 | 60 94 107 110 128 129 142 166",
        "133x57: 120 120 129 124 137 113 125 118 | 16 32 71 106 137 147 189 219",
        "133x57: 244 218 189 146 124 101 63 44 | 135 126 118 137 124 131 122 126",
        "133x57: 126 124 133 138 132 116 118 132 | 20 81 103 133 132 129 135 175",
        "133x57: 236 183 142 138 116 115 123 72 | 128 120 123 132 116 126 137 120",
        "133x57: 244 174 149 126 124 138 121 71 | 22 90 113 129 124 136 148 170",
        "133x57: 241 137 131 127 128 141 132 127 | 32 73 106 115 128 118 139 166",
        "133x57: 144 163 160 153 95 94 106 77 | 91 61 79 129 95 112 126 132",
    };
    ShadeDialog dlg(IDD_SHADE_STYLES, IDC_STYLE_FIRST, 9);
    ASSERT_TRUE(dlg.Open());
    constexpr unsigned kSeed = 11;
    constexpr BYTE kGranularity = 12; // none of the other arguments' values
    for (unsigned style = 0; style < 9; ++style)
    {
        // Reseeding before each button makes its face independent of the styles shaded before it,
        // so one changed style cannot upset the expected levels of the others.
        std::srand(kSeed + style);
        dlg.m_buttons[style].SetShadeStyle(style, kGranularity, 20, 5, kDemoTint);
    }
    ::SetCursorPos(1200, 1000);
    ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpFor(100);

    // Held by pointer because a Shot contains a Canvas, which can be neither copied nor moved when
    // the vector grows.
    std::vector<std::unique_ptr<Shot>> shots;
    for (unsigned style = 0; style < 9; ++style)
    {
        SCOPED_TRACE(style);
        ProbeShadedButton& button = dlg.m_buttons[style];
        EXPECT_EQ(SampledLevels(button.m_dibFace.Block()), kFaces[style]) << "the style's own face";
        shots.push_back(std::make_unique<Shot>(button.m_hWnd));
    }
    // The left and right strips: clear of the centred caption.
    const auto stripMatches = [](const Canvas& shot, const CDibImage& face)
    {
        int n = 0;
        for (int y = 0; y < shot.Height(); ++y)
            for (const int x : {1, 2, shot.Width() - 3, shot.Width() - 2})
                n += shot.At(x, y) == ImageColour(face, x, y) ? 1 : 0;
        return n;
    };
    for (unsigned style = 0; style < 9; ++style)
    {
        const Canvas& shot = shots[style]->canvas;
        // Four columns over the full height, 228 samples for a height of 57. A button's own face
        // must match all of them, and another style's fewer than 114, which allows for chance
        // matches between similar levels.
        const int samples = 4 * shot.Height();
        for (unsigned other = 0; other < 9; ++other)
        {
            SCOPED_TRACE(testing::Message() << "style " << style << " against " << other);
            const int n = stripMatches(shot, dlg.m_buttons[other].m_dibFace);
            if (other == style)
                EXPECT_EQ(n, samples);
            else
                EXPECT_LT(n, samples / 2);
        }
    }
    // Keeps the dialog up for a screenshot (import -window root) when asked.
    if (const char* hold = std::getenv("PP_SHADE_HOLD_MS"))
        PumpFor(DWORD(std::atoi(hold)));
}
} // namespace

// The faces are made again when what they were made for changes, and only then: their size,
// the system colours, the scheme.
TEST(ShadedButtonLook, ResizedItShowsFacesMadeForItsNewSize)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& button = dlg.m_buttons[0];
    button.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, kDemoTint);
    const RECT before = ScreenRectOf(button.m_hWnd);
    const int w = Width(before) + 30, h = Height(before) + 12;
    // The pointer is parked 80 pixels beyond the old corner, so it stays clear of the button after
    // it grows by 30 and 12 and the normal face is the one shown.
    MoveMouse({before.right + 80, before.bottom + 80});
    button.SetWindowPos(nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOMOVE);
    // Checked with no pumping after SetWindowPos: both faces must already have the new size when
    // that call returns.
    for (const CDibImage* face : {&button.m_dibFace, &button.m_dibHotFace})
    {
        EXPECT_EQ(face->Block().GetWidth(), w);
        EXPECT_EQ(face->Block().GetHeight(), h);
    }
    // The bottom rows are the dark end of the bump: a face left at the old height would show
    // its middle there.
    const Shot shot(button.m_hWnd, Paint::AsItIs);
    EXPECT_EQ(StripMismatches(shot.canvas, button.m_dibFace, 0), 0);
}

// Uses the noise style because its grain comes from the running random sequence. The test does not
// reseed, so a needless rebuild would take new values and show up as different levels.
TEST(ShadedButtonLook, NothingChangedTheFacesKeepTheirGrain)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& button = dlg.m_buttons[0];
    button.SetShadeStyle(CShadedButton::ShadeNoise, 8, 20, 5, kDemoTint);
    const std::vector<BYTE> levels = Levels(button.m_dibFace);
    // As the dialog passes them on from the system, and as a new DPI comes.
    for (UINT message :
         {UINT(WM_SETTINGCHANGE), UINT(WM_SYSCOLORCHANGE), UINT(WM_THEMECHANGED), UINT(0x02E3)})
    {
        SCOPED_TRACE(message);
        button.SendMessage(message, 0, 0);
        EXPECT_EQ(Levels(button.m_dibFace), levels);
    }
    button.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Levels(button.m_dibFace), levels) << "a WM_SIZE to the same size";
}

TEST(ShadedButtonLook, NewSystemColoursGiveNewFacesOnTheScreen)
{
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& button = dlg.m_buttons[0];
    const RECT wr = ScreenRectOf(button.m_hWnd);
    MoveMouse({wr.right + 80, wr.bottom + 80});
    button.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, kDemoTint);
    const ClassicGreyColours grey;
    ASSERT_TRUE(grey.IsSet());
    // The system tells top-level windows; the dialog passes it to its controls.
    button.SendMessage(WM_SYSCOLORCHANGE, 0, 0);
    // The same values as entry 128 under grey in the first test: face 192 tinted to 185, 185, 195,
    // then a fifth of the way to 255 for the hot face. The faces were first made from the user's
    // colours, so these numbers show a rebuild.
    EXPECT_EQ(Hex(TableColour(button.m_dibFace, 128)), Hex(RGB(185, 185, 195)));
    EXPECT_EQ(Hex(TableColour(button.m_dibHotFace, 128)), Hex(RGB(199, 199, 207)));
    const Shot shot(button.m_hWnd, Paint::AsItIs);
    EXPECT_EQ(StripMismatches(shot.canvas, button.m_dibFace, 0), 0);
}

// The dark theme and AllowDarkMode are both in place before SetShadeStyle, so the first faces are
// already made from the dark colours. The second half switches to light and expects the same
// button to follow.
TEST(ShadedButtonLook, InADarkDialogTheFacesAndEdgeComeFromTheDarkRange)
{
    const pp::test::AppsTheme theme(0);
    ShadeDialog dlg(IDD_SHADE_TEST, IDC_SHADED, 2);
    ASSERT_TRUE(dlg.Open());
    ProbeShadedButton& button = dlg.m_buttons[0];
    AllowDarkMode(dlg.m_hWnd, true);
    const RECT wr = ScreenRectOf(button.m_hWnd);
    MoveMouse({wr.right + 80, wr.bottom + 80});
    button.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, kDemoTint);

    const SystemColours system = CurrentSystemColours();
    const COLORREF light = RoleColour(ColourRole::FaceLight, ColourScheme::Dark, system);
    // True when no channel of any of the 256 table entries is brighter than the dark scheme's
    // lightest face colour. One brighter channel is enough to fail it, which is what the light
    // theme must cause at the end.
    const auto inDarkRange = [&](const CDibImage& face)
    {
        for (int i = 0; i < 256; ++i)
        {
            const COLORREF c = TableColour(face, i);
            if (GetRValue(c) > GetRValue(light) || GetGValue(c) > GetGValue(light) ||
                GetBValue(c) > GetBValue(light))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(inDarkRange(button.m_dibFace));
    EXPECT_TRUE(inDarkRange(button.m_dibHotFace));

    MoveMouse(Centre(wr));
    ASSERT_TRUE(button.m_bHover);
    const Shot hot(button.m_hWnd, Paint::AsItIs);
    EXPECT_EQ(Hex(hot.canvas.At(5, 0)), Hex(light)) << "raised edge, top";
    EXPECT_EQ(Hex(hot.canvas.At(5, Height(wr) - 1)),
              Hex(RoleColour(ColourRole::FaceShadow, ColourScheme::Dark, system)))
        << "raised edge, bottom";

    // The user turns the dark theme off: the system says so with WM_SETTINGCHANGE.
    MoveMouse({wr.right + 80, wr.bottom + 80});
    // Declared after the first theme object, so it is destroyed before it and the two settings are
    // undone in reverse order.
    pp::test::AppsTheme lightTheme(1);
    button.SendMessage(WM_SETTINGCHANGE, 0, 0);
    EXPECT_FALSE(inDarkRange(button.m_dibFace));
    const Shot shot(button.m_hWnd, Paint::AsItIs);
    EXPECT_EQ(StripMismatches(shot.canvas, button.m_dibFace, 0), 0);
}
