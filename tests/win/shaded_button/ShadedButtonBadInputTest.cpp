/*
 * Drives a shaded button without a window, with null paint arguments, and with extreme styles and
 * parameters on tiny windows. SetShadeStyle builds the faces from the window's current size, so
 * the tests set the size first, then the style, and then paint on a sentinel canvas to count the
 * pixels reached.
 */
#include "tests/win/support/BadInputHarness.h"

#include <gtest/gtest.h>

#include <climits>

using namespace bad_input;

namespace
{
// Size of an 8-bit face: header, 256 table entries and rows rounded up to four bytes. 5 x 1 gives
// 1064 + 8 = 1072; with a zero width or height 1064 remain.
DWORD FaceBytes(int w, int h)
{
    return 40 + 1024 + static_cast<DWORD>((w + 3) / 4 * 4 * h);
}
} // namespace

TEST(ShadedButtonBadInput, WithoutAWindowTheFacesHaveNoPixels)
{
    ProbeShadedButton button;
    EXPECT_EQ(button.SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, 0x00FF3737),
              FaceBytes(0, 0));
    EXPECT_EQ(button.m_dibFace.Block().GetWidth(), 0);
    EXPECT_EQ(button.m_dibHotFace.Block().GetHeight(), 0);
    Canvas canvas(8, 8, RGB(1, 2, 3));
    CRect rc(0, 0, 8, 8);
    EXPECT_EQ(button.PaintFace(CDC::FromHandle(canvas.Dc()), &rc), 0u);
    EXPECT_EQ(canvas.ChangedPixels(), 0);
}

TEST(ShadedButtonBadInput, PaintHooksTakeMissingArgumentsWithoutDrawing)
{
    BadInputDialog dialog;
    ASSERT_TRUE(dialog.Open());
    ProbeShadedButton& button = dialog.m_shaded;
    // Builds faces first, so that a case which draws nothing does so because of its missing
    // argument.
    button.SetShadeStyle(CShadedButton::ShadeDiagonal, 8, 20, 5, 0);
    Canvas canvas(200, 100, RGB(1, 2, 3));
    CRect rc(0, 0, 20, 20);
    const struct
    {
        const char* label;
        std::function<DWORD()> call;
        bool draws;
    } cases[] = {
        {"PaintFace without a DC", [&] { return button.PaintFace(nullptr, &rc); }, false},
        {"PaintFace without a rectangle, which it does not use",
         [&] { return button.PaintFace(CDC::FromHandle(canvas.Dc()), nullptr); }, true},
        {"PaintEdge without a DC", [&] { return button.PaintEdge(nullptr, &rc); }, false},
        {"PaintEdge without a rectangle",
         [&] { return button.PaintEdge(CDC::FromHandle(canvas.Dc()), nullptr); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Painted over the shared canvas to wipe what the previous case drew, since the calls hold
        // on to that one canvas.
        Canvas fresh(200, 100, RGB(1, 2, 3));
        ::BitBlt(canvas.Dc(), 0, 0, 200, 100, fresh.Dc(), 0, 0, SRCCOPY);
        // The return value is 0 whether or not something was drawn, so only the pixel count tells
        // the cases apart.
        EXPECT_EQ(c.call(), 0u);
        EXPECT_EQ(canvas.ChangedPixels() > 0, c.draws) << canvas.ChangedPixels() << " pixels drawn";
    }
}

TEST(ShadedButtonBadInput, EveryStyleAndExtremeParametersOnTinyWindowsGiveWholeFaces)
{
    BadInputDialog dialog;
    ASSERT_TRUE(dialog.Open());
    ProbeShadedButton& button = dialog.m_shaded;
    const struct
    {
        const char* label;
        int w, h;
    } sizes[] = {
        {"0 x 0", 0, 0}, {"1 x 1", 1, 1}, {"1 wide", 1, 40}, {"1 high", 40, 1},
        {"5 x 1", 5, 1}, {"2 x 2", 2, 2}, {"6 x 3", 6, 3},   {"0 wide", 0, 30},
    };
    // Runs past the nine styles 0 to 8, so unknown values must also yield faces of full size.
    const UINT styles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1000, UINT_MAX};
    const struct
    {
        const char* label;
        BYTE granularity, highlight, coloring;
        COLORREF colour;
    } params[] = {
        {"all zero", 0, 0, 0, 0},
        {"all 255", 255, 255, 255, 0xFFFFFFFF},
        {"granularity 128, where the curve factor turns negative", 128, 101, 200, 0x00123456},
    };
    for (const auto& s : sizes)
    {
        button.SetWindowPos(nullptr, 0, 0, s.w, s.h, SWP_NOZORDER | SWP_NOMOVE);
        CRect window;
        button.GetWindowRect(&window);
        // Confirms that the window really took the tiny size, because all expected values below
        // are computed from it.
        ASSERT_EQ(window.Width(), s.w);
        ASSERT_EQ(window.Height(), s.h);
        for (const UINT style : styles)
        {
            for (const auto& p : params)
            {
                SCOPED_TRACE(std::string(s.label) + ", style " + std::to_string(style) + ", " +
                             p.label);
                EXPECT_EQ(
                    button.SetShadeStyle(style, p.granularity, p.highlight, p.coloring, p.colour),
                    FaceBytes(s.w, s.h));
                EXPECT_EQ(button.m_dibFace.Block().GetWidth(), s.w);
                EXPECT_EQ(button.m_dibHotFace.Block().GetHeight(), s.h);
                // The idle face covers the window, and nothing beyond it.
                button.LeaveHover();
                // Two pixels larger each way, which leaves a margin to catch overdrawing and keeps
                // the canvas from being empty at 0 x 0.
                Canvas canvas(s.w + 2, s.h + 2, RGB(1, 2, 3));
                CRect rc(0, 0, s.w, s.h);
                button.PaintFace(CDC::FromHandle(canvas.Dc()), &rc);
                EXPECT_EQ(canvas.Count({0, 0, s.w, s.h}, RGB(1, 2, 3)), 0);
                // With no sentinel left inside, a changed count equal to the area means that
                // nothing outside was touched. For 6 x 3 that is 18 pixels.
                EXPECT_EQ(canvas.ChangedPixels(), s.w * s.h);
                // Sends the button through its own window painting at once, with the same extreme
                // values; it only has to come back.
                button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            }
        }
    }
}
