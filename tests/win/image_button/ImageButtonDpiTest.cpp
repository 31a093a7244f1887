/*
 * Checks that image buttons draw their frame, focus mark and icons in proportion to the screen's
 * DPI. The parent suite starts this same program with a test filter and an environment variable,
 * then judges the child by its exit code and its captured output. The variable decides which suite
 * works: with it set the parent suite skips and the drawing suite runs, without it the reverse.
 * The drawing tests compare screen captures with positions and sizes computed from that DPI.
 */
#include "ButtonHarness.h"
#include "ImageButtonTestIds.h"

#include <pathpicker/framework/DpiScale.h>
#include <pathpicker/framework/SystemLook.h>
#include "tests/win/support/DpiSetting.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace imgbtn_test;
using pathpicker::ScaleToDpi;
using pp::test::ScreenCapture;

// Wine reads the screen's DPI from the registry when a process starts, so each DPI is seen by
// a second run of this program, started after the value is set: the parent tests set it, run
// the ImageButtonAtDpi tests in the child and put the value back.
namespace
{
constexpr char kDpiVariable[] = "PP_IMGBTN_TEST_DPI";
// The drawing tests call Settled three times in all, so even if each wait runs to its 15 second
// limit, the 45 seconds fit in the child's 50 and the failure text still reaches the log.
constexpr DWORD kChildTimeoutMs = 50000;
constexpr DWORD kPaintTimeoutMs = 15000;

// The DPI the parent started this run at; 0 in an ordinary run.
int ChildDpi()
{
    char value[16] = {};
    // An unset variable gives length 0, which is what marks an ordinary run.
    if (!::GetEnvironmentVariableA(kDpiVariable, value, sizeof value))
        return 0;
    return std::atoi(value);
}

// The defaults describe a run that failed to start, so exitCode begins at 1 and cannot be taken
// for a pass.
struct ChildRun
{
    bool started = false;
    bool ended = false;
    DWORD exitCode = 1;
    std::string output;
};

// This program again, running only the tests of one suite at one DPI, its output kept.
ChildRun RunChildAt(int dpi, const char* filter)
{
    ChildRun run;
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // The DPI and the process id keep the logs of different runs apart.
    const std::string log = std::string(temp) + "imgbtn_dpi_" + std::to_string(dpi) + "_" +
                            std::to_string(::GetCurrentProcessId()) + ".txt";
    // The TRUE here makes the log handle inheritable, and the TRUE passed to CreateProcessA lets
    // the child inherit it. Without both, the child's output would not reach the file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE hLog = ::CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hLog;
    si.hStdError = hLog;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    // The quotes keep a path with spaces together as one argument.
    std::string command = std::string("\"") + exe + "\" --gtest_filter=" + filter;
    ::SetEnvironmentVariableA(kDpiVariable, std::to_string(dpi).c_str());
    PROCESS_INFORMATION pi{};
    // A null environment gives the child a copy of this process's variables as they are now. So
    // the DPI variable is set just before the call and removed just after, and ChildDpi goes on
    // returning 0 in the parent.
    run.started = ::CreateProcessA(exe, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                   &si, &pi) != FALSE;
    ::SetEnvironmentVariableA(kDpiVariable, nullptr);
    if (hLog != INVALID_HANDLE_VALUE)
        ::CloseHandle(hLog);
    if (run.started)
    {
        // A child that outlasts the wait is ended by force, and ended stays false so that the
        // caller can tell a timeout from a failed test.
        run.ended = ::WaitForSingleObject(pi.hProcess, kChildTimeoutMs) == WAIT_OBJECT_0;
        if (!run.ended)
            ::TerminateProcess(pi.hProcess, 1);
        ::GetExitCodeProcess(pi.hProcess, &run.exitCode);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    // The stream is closed first because Windows may refuse to delete a file that is still open.
    in.close();
    ::DeleteFileA(log.c_str());
    return run;
}

class ImageButtonDpi : public testing::TestWithParam<int>
{
};

TEST_P(ImageButtonDpi, MarksEdgesAndIconsScaleInAProgramStartedAtTheDpi)
{
    // A child that reached this suite would otherwise start children of its own.
    if (ChildDpi())
        GTEST_SKIP() << "the child runs the drawing tests";
    // Stays in scope until the test ends, so the setting covers the child's whole run.
    const pp::test::ScopedLogPixels dpi(static_cast<DWORD>(GetParam()));
    ASSERT_TRUE(dpi.Set());
    const ChildRun run = RunChildAt(GetParam(), "ImageButtonAtDpi.*");
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.ended) << "the child did not end in time:\n" << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
    // Skipped tests also give exit code 0. If the variable did not reach the child, each drawing
    // test would skip and only this line would notice.
    EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

// These are 100, 125, 150 and 200 percent of the usual 96, so a 32 pixel icon corresponds to 32,
// 40, 48 and 64 pixels.
INSTANTIATE_TEST_SUITE_P(AtEachDpi, ImageButtonDpi, testing::Values(96, 120, 144, 192));

// The child's tests: a dialog of this process, drawn at the DPI the parent set.
class ImageButtonAtDpi : public testing::Test
{
protected:
    void SetUp() override
    {
        m_nDpi = ChildDpi();
        if (!m_nDpi)
            GTEST_SKIP() << "run by ImageButtonDpi in a program started at the DPI";
        ASSERT_TRUE(m_dlg.Open());
        m_line = ScaleToDpi(1, m_nDpi);
        m_inset = ScaleToDpi(3, m_nDpi);
    }

    // Waits until the button's pixels on the screen hold still and satisfy the predicate.
    ScreenCapture Settled(HWND hwnd, const std::function<bool(const ScreenCapture&)>& want)
    {
        // Each poll compares a new capture with the previous one, so a half-painted button is not
        // accepted: two captures in a row must match before the predicate is asked. After a
        // timeout the latest capture is still returned, for the caller's messages.
        ScreenCapture last = ScreenCapture::OfWindow(hwnd);
        const bool seen = pp::test::PumpUntil(
            [&]
            {
                const ScreenCapture now = ScreenCapture::OfWindow(hwnd);
                const bool same = now == last;
                last = now;
                return same && want(now);
            },
            kPaintTimeoutMs);
        EXPECT_TRUE(seen) << "the screen never showed what was waited for";
        return last;
    }

    TestDialog m_dlg;
    int m_nDpi = 0;
    int m_line = 1;
    int m_inset = 3;
};

TEST_F(ImageButtonAtDpi, TheProgramDrawsAtTheDpiItWasStartedAt)
{
    EXPECT_EQ(static_cast<int>(pathpicker::WindowDpi(m_dlg.m_btnDefault.m_hWnd)), m_nDpi);
}

TEST_F(ImageButtonAtDpi, FrameEdgesAndFocusMarkAreALineWide)
{
    // The raised default button: its black frame, then the two rings of the edge, a line wide
    // each; focused, the mark is the only change, a line wide, the inset inside the frame.
    ProbeButton& b = m_dlg.m_btnDefault;
    // Without text, the middle row holds only the edge bands and the face.
    b.SetWindowText(_T(""));
    b.SetFlatLook(FALSE);
    ::SetFocus(m_dlg.m_btnBlank.m_hWnd);
    const int w = ClientRectOf(b.m_hWnd).right;
    const int h = ClientRectOf(b.m_hWnd).bottom;
    const int line = m_line;
    // Ordered from the outside inwards and picked by x / line. With a line of 2, columns 0-1 are
    // black, 2-3 highlight, 4-5 light, and column 6 must already be the face.
    const COLORREF bands[] = {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT),
                              ::GetSysColor(COLOR_3DLIGHT)};
    const auto edgesShow = [&](const ScreenCapture& s)
    {
        for (int x = 0; x < 3 * line; ++x)
            if (s.At(x, h / 2) != bands[x / line])
                return false;
        return s.At(3 * line, h / 2) == b.m_crIdleFace;
    };
    const ScreenCapture plain = Settled(b.m_hWnd, edgesShow);
    std::ostringstream row;
    for (int x = 0; x <= 3 * line; ++x)
        row << " " << Hex(plain.At(x, h / 2));
    EXPECT_TRUE(edgesShow(plain)) << "frame, highlight and light rings each " << line
                                  << " wide; the row reads" << row.str();

    ::SetFocus(b.m_hWnd);
    const ScreenCapture focused =
        Settled(b.m_hWnd, [&](const ScreenCapture& s) { return !(s == plain); });
    // Starts inside out, so the first differing pixel sets all four sides. If nothing differs it
    // stays that way and the comparisons below fail. The x + 1 and y + 1 make right and bottom
    // exclusive, as in any RECT.
    RECT changed{w, h, 0, 0};
    int inside = 0;
    // With a line of 2 and an inset of 6, the mark starts at column 8, its innermost left column
    // is 9 and the core starts at 10.
    const RECT mark{line + m_inset, line + m_inset, w - line - m_inset, h - line - m_inset};
    const RECT core{mark.left + line, mark.top + line, mark.right - line, mark.bottom - line};
    int secondColumn = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (focused.At(x, y) != plain.At(x, y))
            {
                changed.left = std::min<LONG>(changed.left, x);
                changed.top = std::min<LONG>(changed.top, y);
                changed.right = std::max<LONG>(changed.right, x + 1);
                changed.bottom = std::max<LONG>(changed.bottom, y + 1);
                const POINT p{x, y};
                inside += ::PtInRect(&core, p) ? 1 : 0;
                secondColumn += x == mark.left + line - 1 ? 1 : 0;
            }
    EXPECT_EQ(changed.left, mark.left);
    EXPECT_EQ(changed.top, mark.top);
    EXPECT_EQ(changed.right, mark.right);
    EXPECT_EQ(changed.bottom, mark.bottom);
    EXPECT_EQ(inside, 0) << "nothing changes inside the mark's band";
    EXPECT_GT(secondColumn, 0) << "the band's innermost column is marked too";
}

TEST_F(ImageButtonAtDpi, AnIconIsTheResourcesImageForTheDpiNotAStretchedOne)
{
    ProbeButton& b = m_dlg.m_btnBlank;
    const int size = ScaleToDpi(32, m_nDpi);
    ASSERT_EQ(b.SetIcons(IDI_TEST_SIZES, 0), 0u);
    EXPECT_EQ(static_cast<int>(b.m_aIcons[0].dwWidth), size);
    EXPECT_EQ(static_cast<int>(b.m_aIcons[0].dwHeight), size);

    // What the resource holds for that size, drawn at its own size on the button's face.
    const COLORREF face = b.m_crIdleFace;
    // Filled with the face colour first, so the icon's transparent pixels compare equal to the
    // button's.
    Canvas want(size, size, face);
    const auto own =
        static_cast<HICON>(::LoadImage(::GetModuleHandle(nullptr), MAKEINTRESOURCE(IDI_TEST_SIZES),
                                       IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(own, nullptr);
    ::DrawIconEx(want.Dc(), 0, 0, own, size, size, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(own);

    const RECT r = ClientRectOf(b.m_hWnd);
    // The icon is expected in the centre: 64 pixels in a button 100 wide start at column 18.
    const int left = (r.right - size) / 2;
    const int top = (r.bottom - size) / 2;
    int differ = 0;
    const ScreenCapture s =
        Settled(b.m_hWnd,
                [&](const ScreenCapture& c)
                {
                    // The predicate can run many times, so the count restarts on each call.
                    differ = 0;
                    for (int y = 0; y < size; ++y)
                        for (int x = 0; x < size; ++x)
                            differ += c.At(left + x, top + y) != want.At(x, y) ? 1 : 0;
                    return differ == 0;
                });
    EXPECT_EQ(differ, 0) << "of " << size * size << " pixels; centre "
                         << Hex(s.At(r.right / 2, r.bottom / 2)) << ", want "
                         << Hex(want.At(size / 2, size / 2));
    EXPECT_EQ(s.At(left - 1, top + size / 2), face) << "nothing beside it";
    EXPECT_EQ(s.At(left + size, top + size / 2), face);
}

TEST_F(ImageButtonAtDpi, IconsGivenBeforeTheWindowAreLoadedAgainForItsDpi)
{
    TestDialog early;
    ASSERT_EQ(early.m_btnBlank.SetIcons(IDI_TEST_SIZES, IDI_TEST_SIZES), 0u);
    // At 96 DPI the size before and after opening is the same 32, so it is the higher settings
    // that show the reload.
    ASSERT_EQ(early.m_btnBlank.m_aIcons[0].dwWidth, 32u) << "no window yet: the resource's own";
    ASSERT_TRUE(early.Open());
    const DWORD size = static_cast<DWORD>(ScaleToDpi(32, m_nDpi));
    for (const IconSlot& slot : early.m_btnBlank.m_aIcons)
    {
        EXPECT_EQ(slot.dwWidth, size);
        EXPECT_EQ(slot.dwHeight, size);
    }
}
} // namespace
