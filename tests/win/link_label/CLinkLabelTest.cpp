#include <pathpicker/controls/link_label/CLinkLabel.h>

#include "LinkTestResource.h"
#include "tests/win/support/Canvas.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/WindowDriver.h"
#include "tests/win/support/TestText.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using pp::test::PumpFor;
using pp::test::PumpUntil;

// The colours a label shows before any setter is called. They must stay distinct, since
// ShownColour tells the states apart by which of them appears.
constexpr COLORREF kBlue = RGB(0, 0, 238);
constexpr COLORREF kPurple = RGB(85, 26, 139);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Labels in several alignments and one plain static, all attached by DoDataExchange when the
// dialog is created. Anything set on a label before that point is therefore set before it has a
// window.
class CLinkTestDlg : public CDialog
{
public:
    CLinkTestDlg() : CDialog(IDD_LINK_TEST) {}

    CLinkLabel m_left;
    CLinkLabel m_right;
    CLinkLabel m_centre;
    CLinkLabel m_centreImage;
    CLinkLabel m_bordered;
    CLinkLabel m_empty;
    CStatic m_plain;
    // Counts click notifications that reach the dialog from the left link; the tests expect it to
    // stay zero because the label handles its own clicks.
    int m_linkClicksSeen = 0;
    int m_plainClicksSeen = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // DDX_Control subclasses the control on the first exchange, and that is the moment the
        // label sets itself up from its caption, font and size.
        DDX_Control(pDX, IDC_LINK_LEFT, m_left);
        DDX_Control(pDX, IDC_LINK_RIGHT, m_right);
        DDX_Control(pDX, IDC_LINK_CENTRE, m_centre);
        DDX_Control(pDX, IDC_LINK_CENTRE_IMAGE, m_centreImage);
        DDX_Control(pDX, IDC_LINK_BORDERED, m_bordered);
        DDX_Control(pDX, IDC_LINK_EMPTY, m_empty);
        DDX_Control(pDX, IDC_PLAIN_NOTIFY, m_plain);
    }

    void OnLinkClicked() { ++m_linkClicksSeen; }
    void OnPlainClicked() { ++m_plainClicksSeen; }

    DECLARE_MESSAGE_MAP()
};

// The entry for the left link matters although its handler is not expected to run: without it the
// counter would be zero whatever the label did with the click.
BEGIN_MESSAGE_MAP(CLinkTestDlg, CDialog)
ON_STN_CLICKED(IDC_LINK_LEFT, OnLinkClicked)
ON_STN_CLICKED(IDC_PLAIN_NOTIFY, OnPlainClicked)
END_MESSAGE_MAP()

struct Colours
{
    int blue = 0;
    int purple = 0;
    int red = 0;
};

std::string Describe(const Colours& c)
{
    std::ostringstream os;
    os << "blue " << c.blue << ", purple " << c.purple << ", red " << c.red;
    return os.str();
}

enum class Shown
{
    Link,
    Visited,
    Hover,
};

POINT ScreenPoint(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

// What the screen shows of the label's client area now: stale paint stays visible here, where
// a fresh WM_PRINT would paint the current state.
template <std::size_t N>
std::array<int, N> ScreenCounts(HWND hwnd, const std::array<COLORREF, N>& colours)
{
    // A client rectangle starts at (0, 0), so right and bottom serve as width and height below.
    RECT rc;
    GetClientRect(hwnd, &rc);
    const POINT origin = ScreenPoint(hwnd, 0, 0);
    // This colour is none of those looked for, so it cannot add to a count.
    pp::test::Canvas canvas(rc.right, rc.bottom, RGB(1, 2, 3));
    canvas.GrabScreen({origin.x, origin.y, origin.x + rc.right, origin.y + rc.bottom});
    std::array<int, N> counts{};
    for (std::size_t i = 0; i < N; ++i)
        counts[i] = canvas.Count(rc, colours[i]);
    return counts;
}

Colours ScreenColours(HWND hwnd)
{
    // The order of the colours here fixes the meaning of the indexes in the next line.
    const auto counts = ScreenCounts(hwnd, std::array{kBlue, kPurple, kRed});
    return {counts[0], counts[1], counts[2]};
}

// Which link colour the text shows in; the others must not appear at all.
std::optional<Shown> ShownColour(const Colours& c)
{
    // Needs at least one pixel of the colour and none of the other two. A half-repainted label,
    // with blue and red both present, falls through to nullopt and counts as no state.
    if (c.blue > 0 && c.purple == 0 && c.red == 0)
        return Shown::Link;
    if (c.purple > 0 && c.blue == 0 && c.red == 0)
        return Shown::Visited;
    if (c.red > 0 && c.blue == 0 && c.purple == 0)
        return Shown::Hover;
    return std::nullopt;
}

const char* Name(std::optional<Shown> s)
{
    // Covers both a mixture of colours and a label that shows none; the counts printed next to it
    // tell which.
    if (!s)
        return "mixed or none";
    switch (*s)
    {
    case Shown::Link:
        return "link";
    case Shown::Visited:
        return "visited";
    case Shown::Hover:
        return "hover";
    }
    return "?";
}

// Waits for the screen to show the label in that colour, as the messages already sent leave it;
// fails with what it showed last.
// The limit is a safety net for a loaded machine: a label that paints right shows at once.
testing::AssertionResult ShowsOnScreen(HWND hwnd, Shown expected, DWORD timeoutMs = 15000)
{
    Colours seen;
    if (PumpUntil(
            [&]
            {
                seen = ScreenColours(hwnd);
                return ShownColour(seen) == expected;
            },
            timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen shows " << Name(ShownColour(seen)) << " ("
                                       << Describe(seen) << "), not " << Name(expected);
}

bool FontIsUnderlined(HWND hwnd)
{
    // Zeroed, so a window that reports no font, for which GetObject fails, is taken as not
    // underlined.
    LOGFONTA lf{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfUnderline != 0;
}

RECT ClientRect(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

// The rectangle of a window in its parent's client coordinates.
RECT RectInParent(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // A null source window means screen coordinates. The count of 2 treats the rectangle as its
    // top left and bottom right points.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// A point of the dialog well away from every label.
POINT Elsewhere(HWND dlg)
{
    // Relies on the template leaving the bottom right corner of the dialog free.
    RECT rc;
    GetClientRect(dlg, &rc);
    return ScreenPoint(dlg, rc.right - 5, rc.bottom - 5);
}

HWND TooltipOf(HWND label)
{
    // Looks at every tooltip window of this thread and matches on the owner, because the label
    // does not hand out its tooltip's handle. Hidden ones count too, as a tooltip is seldom
    // visible when asked.
    for (HWND tip : pp::test::ThreadWindows(TOOLTIPS_CLASSA, false))
    {
        TTTOOLINFOA ti{};
        // The older structure size is accepted by every version of the common controls; a version
        // without the newer field would refuse the full size and the tool would not be found.
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        if (SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)) && ti.hwnd == label)
            return tip;
    }
    return nullptr;
}

struct TipTool
{
    std::string text;
    UINT flags = 0;
    RECT rect{};
};

// Returns an empty text, no flags and an empty rectangle when the label has no tooltip, so a
// caller's comparison fails instead of the helper.
TipTool ToolOf(HWND label)
{
    TipTool tool;
    HWND tip = TooltipOf(label);
    if (!tip)
        return tool;
    char text[512] = "";
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = label;
    // A tool is found by window and id together; the label registers its own under id 1.
    ti.uId = 1;
    ti.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    tool.text = text;
    // A second, fresh structure for the flags and rectangle. Its text pointer is null, so this
    // query leaves the text out.
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = label;
    info.uId = 1;
    SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info));
    tool.flags = info.uFlags;
    tool.rect = info.rect;
    return tool;
}

class LinkLabelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // These two calls must precede Create: they prove what attaching does with a target and an
        // underline mode given earlier.
        m_dlg.m_empty.SetLinkUrl(_T("http://preset.example/"));
        m_dlg.m_right.SetUnderlineMode(CLinkLabel::UnderlineAlways);
        ASSERT_TRUE(m_dlg.Create(IDD_LINK_TEST, nullptr));
        m_dlg.ShowWindow(SW_SHOW);
        // The later tests use real pointer moves and clicks, which reach the labels only while
        // this dialog is not covered by another window.
        SetForegroundWindow(m_dlg.m_hWnd);
        // Starts with the pointer off every label, so no test begins with one already hovered.
        SetCursorPos(Elsewhere(m_dlg.m_hWnd).x, Elsewhere(m_dlg.m_hWnd).y);
        PumpFor(100);
    }

    void TearDown() override
    {
        // The window is missing when Create failed, since TearDown runs after a failed SetUp as
        // well.
        if (m_dlg.m_hWnd)
            m_dlg.DestroyWindow();
    }

    // Moves the pointer there and lets the label's messages and ticks run.
    void PointAt(POINT screen, DWORD settleMs = 50)
    {
        SetCursorPos(screen.x, screen.y);
        PumpFor(settleMs);
    }

    // Two pixels in from the top left corner is inside a label even after it has shrunk to fit its
    // text.
    void Enter(CLinkLabel& label) { PointAt(ScreenPoint(label.m_hWnd, 2, 2)); }

    // Leaving is seen only by the hover timer: give it a few ticks.
    void Leave() { PointAt(Elsewhere(m_dlg.m_hWnd), 350); }

    CLinkTestDlg m_dlg;
};

TEST_F(LinkLabelTest, AttachingAddsNotifyTakesTargetFromCaptionAndSetsUpTheTooltip)
{
    HWND left = m_dlg.m_left.m_hWnd;
    EXPECT_NE(GetWindowLongA(left, GWL_STYLE) & SS_NOTIFY, 0);
    // No target was given for this label, so its caption serves as the target and, through it, as
    // the tooltip's text.
    EXPECT_EQ(FromText(m_dlg.m_left.GetLinkUrl()), "Left link");

    const TipTool tool = ToolOf(left);
    EXPECT_EQ(tool.text, "Left link");
    // No flags: the tooltip does not subclass the label, it is told of the pointer.
    EXPECT_EQ(tool.flags, 0u);
    const RECT client = ClientRect(left);
    EXPECT_TRUE(EqualRect(&tool.rect, &client));

    // A label with no caption shows the target given before attaching.
    EXPECT_EQ(pp::test::WindowText(m_dlg.m_empty.m_hWnd), "http://preset.example/");
    EXPECT_EQ(ToolOf(m_dlg.m_empty.m_hWnd).text, "http://preset.example/");

    // A label in the default mode keeps the dialog's font; a mode set before attaching is
    // replaced by hover, with the plain copy of the font.
    const LRESULT dialogFont = m_dlg.SendMessage(WM_GETFONT);
    EXPECT_EQ(SendMessageA(left, WM_GETFONT, 0, 0), dialogFont);
    HWND right = m_dlg.m_right.m_hWnd;
    EXPECT_EQ(m_dlg.m_right.GetUnderlineMode(), CLinkLabel::UnderlineHover);
    EXPECT_NE(SendMessageA(right, WM_GETFONT, 0, 0), dialogFont);
    EXPECT_FALSE(FontIsUnderlined(right));
}

// At 96 DPI: a pixel for the focus mark and one of gap on each side of the text.
constexpr int kRoom = 2;

// The text stays where the template put it; the window grows around it by the room.
TEST_F(LinkLabelTest, WindowIsFittedToItsTextMeasuredWithTheUnderlinedFont)
{
    LOGFONTA lf{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(m_dlg.SendMessage(WM_GETFONT)), sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    HFONT underlined = CreateFontIndirectA(&lf);
    HDC dc = GetDC(m_dlg.m_hWnd);
    HGDIOBJ oldFont = SelectObject(dc, underlined);

    enum Keep
    {
        KeepLeft,
        KeepRight,
        KeepCentre
    };
    struct Case
    {
        const char* label;
        CLinkLabel& control;
        RECT templateRect; // dialog units, as in the template
        Keep horizontal;
        bool centreVertically;
        int border;
    } cases[] = {
        {"left", m_dlg.m_left, {10, 10, 160, 22}, KeepLeft, false, 0},
        {"right", m_dlg.m_right, {10, 28, 160, 40}, KeepRight, false, 0},
        {"centre", m_dlg.m_centre, {10, 46, 160, 58}, KeepCentre, false, 0},
        {"centre image", m_dlg.m_centreImage, {10, 64, 160, 84}, KeepLeft, true, 0},
        {"bordered", m_dlg.m_bordered, {10, 90, 160, 104}, KeepLeft, false, 1},
        {"empty caption, preset target", m_dlg.m_empty, {10, 110, 160, 122}, KeepLeft, false, 0},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        RECT before = c.templateRect;
        MapDialogRect(m_dlg.m_hWnd, &before);
        const std::string text = pp::test::WindowText(c.control.m_hWnd);
        SIZE extent{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        const int needW = extent.cx + 2 * c.border;
        const int needH = extent.cy + 2 * c.border;

        const RECT after = RectInParent(c.control.m_hWnd);
        const RECT client = ClientRect(c.control.m_hWnd);
        switch (c.horizontal)
        {
        case KeepLeft:
            EXPECT_EQ(after.left, before.left - kRoom);
            EXPECT_EQ(client.right, extent.cx + 2 * kRoom);
            break;
        case KeepRight:
            EXPECT_EQ(after.right, before.right + kRoom);
            EXPECT_EQ(client.right, extent.cx + 2 * kRoom);
            break;
        case KeepCentre:
        {
            const int d = ((before.right - before.left) - needW) / 2;
            EXPECT_EQ(after.left, before.left + d - kRoom);
            EXPECT_EQ(after.right, before.right - d + kRoom);
            break;
        }
        }
        if (c.centreVertically)
        {
            const int d = ((before.bottom - before.top) - needH) / 2;
            EXPECT_EQ(after.top, before.top + d - kRoom);
            EXPECT_EQ(after.bottom, before.bottom - d + kRoom);
        }
        else
        {
            EXPECT_EQ(after.top, before.top - kRoom);
            EXPECT_EQ(client.bottom, extent.cy + 2 * kRoom);
        }
    }
    SelectObject(dc, oldFont);
    ReleaseDC(m_dlg.m_hWnd, dc);
    DeleteObject(underlined);
}

TEST_F(LinkLabelTest, SetLinkUrlChangesTheTooltipAndRefitsToTheUnchangedCaption)
{
    HWND left = m_dlg.m_left.m_hWnd;
    const RECT fitted = RectInParent(left);
    // Stretches the window away from its fitted size, so that a SetLinkUrl that did not refit
    // would be noticed.
    SetWindowPos(left, nullptr, fitted.left, fitted.top, 300, 40, SWP_NOZORDER);

    m_dlg.m_left.SetLinkUrl(_T("http://example.org/other"));

    EXPECT_EQ(ToolOf(left).text, "http://example.org/other");
    // Target and caption are separate once attached: a new target changes the tooltip but not the
    // words on the label, and so not the fitted size either.
    EXPECT_EQ(pp::test::WindowText(left), "Left link");
    const RECT refitted = RectInParent(left);
    EXPECT_TRUE(EqualRect(&refitted, &fitted));
}

TEST_F(LinkLabelTest, FontAndColourFollowThePointerByUnderlineMode)
{
    struct Case
    {
        const char* label;
        int mode;
        bool underlinedIdle;
        bool underlinedHovered;
        bool underlinedAfterLeaving;
    } cases[] = {
        {"hover", CLinkLabel::UnderlineHover, false, true, false},
        {"never", CLinkLabel::UnderlineNever, false, false, false},
        {"always", CLinkLabel::UnderlineAlways, true, true, true},
    };
    CLinkLabel& label = m_dlg.m_left;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Through another mode first, so that every row changes the mode.
        label.SetUnderlineMode(c.mode == CLinkLabel::UnderlineNever ? CLinkLabel::UnderlineAlways
                                                                    : CLinkLabel::UnderlineNever);
        label.SetUnderlineMode(c.mode);
        PumpFor(30);
        EXPECT_EQ(FontIsUnderlined(label.m_hWnd), c.underlinedIdle);
        EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Link));

        // The screen first: it shows the hover once the label has taken the move (or the
        // leave, which its timer sees), and the font is read after that.
        Enter(label);
        EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Hover));
        EXPECT_EQ(FontIsUnderlined(label.m_hWnd), c.underlinedHovered);

        Leave();
        EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Link));
        EXPECT_EQ(FontIsUnderlined(label.m_hWnd), c.underlinedAfterLeaving);
    }
}

TEST_F(LinkLabelTest, VisitedLinkIsPurpleAndHoverWinsOverIt)
{
    CLinkLabel& label = m_dlg.m_left;
    // Visited and hovered are kept apart: hovering covers the visited colour for a time, and
    // leaving brings it back instead of the link colour.
    label.MarkVisited(TRUE);
    EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Visited));
    Enter(label);
    EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Hover));
    Leave();
    EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Visited));
    label.MarkVisited(FALSE);
    EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Link));
}

TEST_F(LinkLabelTest, ColourSettersRepaintAtOnce)
{
    constexpr COLORREF kGreen = RGB(0, 128, 0);
    CLinkLabel& label = m_dlg.m_left;
    struct Case
    {
        const char* label;
        void (CLinkLabel::*set)(COLORREF);
        Shown shown;
        COLORREF before;
    } cases[] = {
        {"link", &CLinkLabel::SetLinkColor, Shown::Link, kBlue},
        {"visited", &CLinkLabel::SetVisitedColor, Shown::Visited, kPurple},
        {"hover", &CLinkLabel::SetHoverColor, Shown::Hover, kRed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        label.MarkVisited(c.shown == Shown::Visited);
        if (c.shown == Shown::Hover)
            Enter(label);
        ASSERT_TRUE(ShowsOnScreen(label.m_hWnd, c.shown));

        (label.*c.set)(kGreen);
        std::array<int, 2> counts{};
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                counts = ScreenCounts(label.m_hWnd, std::array{kGreen, c.before});
                return counts[0] > 0 && counts[1] == 0;
            },
            15000))
            << "green " << counts[0] << ", old colour " << counts[1];
        (label.*c.set)(c.before);
        Leave();
    }
}

TEST_F(LinkLabelTest, PointerOnTheRightOrBottomEdgeCountsAsOutside)
{
    CLinkLabel& label = m_dlg.m_left;
    // Right and bottom are one past the last pixel. For a client area 60 wide, column 59 still
    // belongs to the label and column 60 does not.
    const RECT rc = ClientRect(label.m_hWnd);
    struct Case
    {
        const char* label;
        POINT client;
        bool staysHovered;
    } cases[] = {
        {"last column", {rc.right - 1, 2}, true},
        {"last row", {2, rc.bottom - 1}, true},
        {"right edge", {rc.right, 2}, false},
        {"bottom edge", {2, rc.bottom}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Enter(label);
        ASSERT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Hover));
        // Waits as long as Leave does, so the hover timer has had several chances to notice; a
        // label that is still lit after that has judged the point to be inside.
        PointAt(ScreenPoint(label.m_hWnd, c.client.x, c.client.y), 350);
        EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, c.staysHovered ? Shown::Hover : Shown::Link));
        Leave();
    }
}

TEST_F(LinkLabelTest, AnyTimerMessageRunsTheLeaveTest)
{
    CLinkLabel& label = m_dlg.m_left;
    Enter(label);
    ASSERT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Hover));
    // Only a stranger's timer id is left to notice that the pointer has gone.
    KillTimer(label.m_hWnd, 100);
    SetCursorPos(Elsewhere(m_dlg.m_hWnd).x, Elsewhere(m_dlg.m_hWnd).y);
    PumpFor(50);
    // With the label's own timer stopped, the pointer's absence goes unnoticed and the hover
    // colour remains. This shows that the change below comes from the posted message.
    EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Hover));
    // The id 7 is not the label's own 100, so the test passes only if the handler checks the
    // pointer for whatever id arrives.
    PostMessageA(label.m_hWnd, WM_TIMER, 7, 0);
    PumpFor(50);
    EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Link));
}

TEST_F(LinkLabelTest, SettingTheCurrentModeAgainChangesNoFontAndRepaintsNothing)
{
    CLinkLabel& label = m_dlg.m_left;
    label.SetUnderlineMode(CLinkLabel::UnderlineAlways);
    const LRESULT font = SendMessageA(label.m_hWnd, WM_GETFONT, 0, 0);
    ValidateRect(label.m_hWnd, nullptr);

    label.SetUnderlineMode(CLinkLabel::UnderlineAlways);
    EXPECT_EQ(SendMessageA(label.m_hWnd, WM_GETFONT, 0, 0), font);
    EXPECT_FALSE(GetUpdateRect(label.m_hWnd, nullptr, FALSE));
    EXPECT_EQ(label.GetUnderlineMode(), CLinkLabel::UnderlineAlways);
}

// What a dialog does when the DPI changes: it sends its font made again. The label makes its
// own two fonts from it, keeps showing the underlined one and fits its window to the new size.
TEST_F(LinkLabelTest, AFontGivenFromOutsideKeepsTheUnderlineAndRefitsTheWindow)
{
    CLinkLabel& label = m_dlg.m_left;
    label.SetUnderlineMode(CLinkLabel::UnderlineAlways);
    LOGFONTA lf{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(m_dlg.SendMessage(WM_GETFONT)), sizeof lf, &lf);
    lf.lfHeight *= 2;
    HFONT bigger = CreateFontIndirectA(&lf);
    const RECT before = RectInParent(label.m_hWnd);

    SendMessageA(label.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(bigger), TRUE);

    const auto shown = reinterpret_cast<HGDIOBJ>(SendMessageA(label.m_hWnd, WM_GETFONT, 0, 0));
    LOGFONTA got{};
    GetObjectA(shown, sizeof got, &got);
    EXPECT_NE(shown, bigger) << "the label shows its own copy";
    EXPECT_TRUE(got.lfUnderline);
    EXPECT_EQ(got.lfHeight, lf.lfHeight);

    HDC dc = GetDC(label.m_hWnd);
    HGDIOBJ old = SelectObject(dc, bigger);
    SIZE extent{};
    GetTextExtentPoint32A(dc, "Left link", 9, &extent);
    SelectObject(dc, old);
    ReleaseDC(label.m_hWnd, dc);
    const RECT client = ClientRect(label.m_hWnd);
    EXPECT_EQ(client.right, extent.cx + 2 * kRoom);
    EXPECT_EQ(client.bottom, extent.cy + 2 * kRoom);
    const RECT after = RectInParent(label.m_hWnd);
    EXPECT_EQ(after.left, before.left) << "the text stays where it stood";
    EXPECT_EQ(after.top, before.top);
    // The font goes only once the label that may still hold it has gone.
    m_dlg.DestroyWindow();
    DeleteObject(bigger);
}

TEST_F(LinkLabelTest, HandCursorIsShownOverTheLabelUnlessItHasNone)
{
    CLinkLabel& label = m_dlg.m_left;
    const HCURSOR hand = label.GetLinkCursor();
    ASSERT_NE(hand, nullptr);
    // Wine's help viewer has no cursor 106: the system's pointing hand stands in.
    EXPECT_EQ(hand, LoadCursor(nullptr, IDC_HAND));

    // The low word says where on the window the pointer is, the high word which mouse message
    // caused the query.
    const LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    // Starts from the arrow, so that finding the hand afterwards proves that the label set it.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_TRUE(
        SendMessageA(label.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(label.m_hWnd), hit));
    EXPECT_EQ(GetCursor(), hand);

    // Without a cursor of its own the label leaves the message unanswered, so the result is FALSE
    // and the arrow stays.
    label.SetLinkCursor(nullptr);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_FALSE(
        SendMessageA(label.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(label.m_hWnd), hit));
    EXPECT_EQ(GetCursor(), arrow);
}

// Watched from inside the dialog's own modal loop.
TEST(LinkLabelTooltip, ShowsOverTheLabelInAModalDialog)
{
    CLinkTestDlg dlg;
    dlg.m_left.SetLinkUrl(_T("http://example.org/tip"));
    SetCursorPos(0, 0);
    HWND label = nullptr;
    bool shown = false;
    HWND currentToolWindow = nullptr;
    UINT_PTR currentToolId = 0;
    std::vector<pp::test::Step> steps;
    // A few small moves over the label, as a resting hand makes.
    for (int move = 1; move <= 5; ++move)
        steps.push_back(
            [&, move]
            {
                label = dlg.m_left.m_hWnd;
                if (label == nullptr)
                    return false;
                const POINT p = ScreenPoint(label, 2 + move, 3);
                SetCursorPos(p.x, p.y);
                return true;
            });
    steps.push_back(
        [&]
        {
            HWND tip = TooltipOf(label);
            if (tip == nullptr || !IsWindowVisible(tip))
                return false;
            shown = true;
            TTTOOLINFOA ti{};
            ti.cbSize = TTTOOLINFOA_V2_SIZE;
            if (SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti)))
            {
                currentToolWindow = ti.hwnd;
                currentToolId = ti.uId;
            }
            PostMessageA(dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    // On time-out the dialog is cancelled all the same.
    pp::test::ModalSteps watch(std::move(steps), 20000);

    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Only the mouse messages the label relays from PreTranslateMessage can show it.
    EXPECT_TRUE(shown);
    EXPECT_EQ(currentToolWindow, label);
    EXPECT_EQ(currentToolId, 1u);
}

// ---- Activation through the shell and the registry of the test's own prefix ----

std::string ExeDirectory()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir = path;
    // Keeps the final backslash, so a file name can be appended directly. Without any backslash,
    // npos plus one wraps to zero and the result is empty.
    return dir.substr(0, dir.find_last_of('\\') + 1);
}

std::string RecorderPath()
{
    return ExeDirectory() + "link_recorder.exe";
}

// HKEY_CLASSES_ROOT\<name> with an open command, removed again at the end of the test.
class RegisteredClass
{
public:
    RegisteredClass(std::string name, const std::string& command, DWORD type = REG_SZ)
        : m_name(std::move(name))
    {
        const std::string path = m_name + "\\shell\\open\\command";
        HKEY key = nullptr;
        m_ok = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                               nullptr, &key, nullptr) == ERROR_SUCCESS;
        if (!m_ok)
            return;
        m_ok = RegSetValueExA(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(command.c_str()),
                              static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ~RegisteredClass() { RegDeleteTreeA(HKEY_CLASSES_ROOT, m_name.c_str()); }
    RegisteredClass(const RegisteredClass&) = delete;
    RegisteredClass& operator=(const RegisteredClass&) = delete;

    bool ok() const { return m_ok; }

private:
    std::string m_name;
    bool m_ok = false;
};

// Points HKEY_CLASSES_ROOT\.htm at a file class for the test, or removes the key (nullptr);
// puts back what was there.
class HtmClassOverride
{
public:
    explicit HtmClassOverride(const char* fileClass)
    {
        HKEY key = nullptr;
        // Remembers whether the key was there, since that decides whether the destructor restores
        // it or leaves it absent.
        m_existed = RegOpenKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (m_existed)
        {
            // A copy merges into what it finds, so a backup left by an interrupted run is cleared
            // first.
            RegDeleteTreeA(HKEY_CLASSES_ROOT, kBackup);
            HKEY backup = nullptr;
            RegCreateKeyExA(HKEY_CLASSES_ROOT, kBackup, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &backup, nullptr);
            m_ok = RegCopyTreeA(key, nullptr, backup) == ERROR_SUCCESS;
            RegCloseKey(backup);
            RegCloseKey(key);
            // Returns before the deletion below, so the key is not removed here unless its
            // contents have been copied.
            if (!m_ok)
                return;
        }
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ".htm");
        // For nullptr the missing key is itself the wanted state, so there is nothing to write and
        // the override counts as in place.
        m_ok = !fileClass || RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, fileClass,
                                          static_cast<DWORD>(strlen(fileClass))) == ERROR_SUCCESS;
    }
    ~HtmClassOverride()
    {
        // The test's own value goes first; copying the backup over it would keep anything the
        // backup does not overwrite.
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ".htm");
        if (!m_existed)
            return;
        HKEY key = nullptr;
        HKEY backup = nullptr;
        RegCreateKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        RegOpenKeyExA(HKEY_CLASSES_ROOT, kBackup, 0, KEY_READ, &backup);
        RegCopyTreeA(backup, nullptr, key);
        RegCloseKey(backup);
        RegCloseKey(key);
        // Removed last, once its contents are back under the real key.
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kBackup);
    }
    HtmClassOverride(const HtmClassOverride&) = delete;
    HtmClassOverride& operator=(const HtmClassOverride&) = delete;

    bool ok() const { return m_ok; }

private:
    static constexpr const char* kBackup = "pplinktest.htm-backup";
    bool m_existed = false;
    bool m_ok = false;
};

// What the stand-in browser was started with: its command line, and its arguments as it
// received them.
struct Record
{
    // The raw line shows quoting and spacing exactly as passed; the arguments show what a C
    // program makes of them. A quoting mistake can show in one and not in the other.
    std::string commandLine;
    std::vector<std::string> args;
};

class Recording
{
public:
    // With a program's file name, what a copy of the recorder of that name records.
    explicit Recording(const std::string& program = {})
    {
        char dir[MAX_PATH] = "";
        GetTempPathA(sizeof dir, dir);
        const std::string base = std::string(dir) + "pp_link_record";
        m_path = program.empty() ? base + ".txt" : base + "_" + program + ".txt";
        Remove();
        SetEnvironmentVariableA("PP_LINK_RECORD",
                                (program.empty() ? m_path : base + "_*.txt").c_str());
    }

    bool Recorded() const { return GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    ~Recording() { Remove(); }

    // Takes the appearance of the record file as the sign that the program has run, and returns
    // nullopt if none appears in time. Tests also use a short wait to show that nothing was
    // started.
    std::optional<Record> Wait(DWORD timeoutMs) const
    {
        std::optional<Record> record;
        PumpUntil(
            [&]
            {
                const auto line = ReadAll(m_path);
                if (!line)
                    return false;
                record = Record{*line, {}};
                std::istringstream args(ReadAll(m_path + ".args").value_or(""));
                // Arguments are separated by null characters, which cannot occur inside one.
                // Contents of a, null, b, null give two entries; the final null adds no empty
                // third.
                for (std::string arg; std::getline(args, arg, '\0');)
                    record->args.push_back(arg);
                return true;
            },
            timeoutMs);
        return record;
    }

private:
    static std::optional<std::string> ReadAll(const std::string& path)
    {
        // Binary mode keeps line ends and other bytes as written. A file that cannot be opened is
        // reported as absent, which Wait takes as a reason to poll again.
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    void Remove() const
    {
        DeleteFileA(m_path.c_str());
        DeleteFileA((m_path + ".args").c_str());
    }

    std::string m_path;
};

std::string Quoted(const std::string& s)
{
    // Adds the quotes only and escapes nothing, so the text must hold no quotation marks itself.
    return "\"" + s + "\"";
}

std::string Joined(const std::vector<std::string>& args)
{
    std::string all;
    // The brackets make the split visible: "a b" as one argument gives [a b], as two it gives
    // [a][b].
    for (const std::string& a : args)
        all += "[" + a + "]";
    return all;
}

// The first message box that appears on this thread, read and answered.
struct BoxAnswer
{
    std::string text;
    bool seen = false;
    // Long enough for any test: a time-out would cancel the test's own dialog too.
    std::optional<pp::test::ModalSteps> answer;
};
// Shared by all tests in this program, so each use arms it anew and rows disarm it when no box is
// expected any more.
BoxAnswer g_box;

// From now on, the first message box to appear is read and answered.
void AnswerNextMessageBox(HWND dialog)
{
    // The old watcher goes before the fields are cleared; otherwise it could still answer a box
    // and fill them in again.
    g_box.answer.reset();
    g_box.text.clear();
    g_box.seen = false;
    g_box.answer.emplace(std::vector<pp::test::Step>{[dialog]
                                                     {
                                                         // The test's own dialog also belongs to this thread
                                                         // and must be passed over, or it would be taken for
                                                         // the message box.
                                                         HWND box = pp::test::FindThreadDialog(
                                                             [dialog](HWND hwnd)
                                                             { return hwnd != dialog; });
                                                         if (box == nullptr)
                                                             return false;
                                                         // Read before the answer is posted, because the box
                                                         // and its text are gone once it closes.
                                                         g_box.text = pp::test::MessageBoxText(box);
                                                         g_box.seen = true;
                                                         PostMessageA(box, WM_COMMAND, IDOK, 0);
                                                         return true;
                                                     }},
                         600000);
}

const std::string kPrefix = "Unable to open hyperlink:\n\n";
const std::string kNoAssociation =
    "There is no application associated\nwith the given filename extension.";
const std::string kUnsafe =
    "The link target cannot be passed to a program:\nit begins with a hyphen or holds a "
    "quotation mark.";

class LinkActivationTest : public LinkLabelTest
{
protected:
    // Each click lands a few pixels from the last, so that two in quick succession are not
    // taken for a double click (which a static control reports as STN_DBLCLK).
    void Click(CLinkLabel& label)
    {
        // Alternates between columns 2 and 12 by the parity of the counter. The ten pixels between
        // them exceed the usual double-click width, so timing does not matter.
        pp::test::ClickAt(ScreenPoint(label.m_hWnd, m_clicks++ % 2 == 0 ? 2 : 12, 2));
    }

    // The left label, not yet visited, clicked with a target; a failure box, should one come,
    // is answered rather than left waiting.
    void ClickWithTarget(const std::string& target)
    {
        m_dlg.m_left.SetLinkUrl(ToText(target).c_str());
        // Cleared so that finding the link visited later can come only from this click.
        m_dlg.m_left.MarkVisited(FALSE);
        // Armed before the click: a message box runs its own loop inside the click's handling, so
        // code after the click could not reach it in time.
        AnswerNextMessageBox(m_dlg.m_hWnd);
        Click(m_dlg.m_left);
    }

    int m_clicks = 0;
};

// A handler registered as "program" "%1" gets the target as one argument, whatever it holds.
TEST_F(LinkActivationTest, ShellOpensTheTargetAsOneArgumentAndTheLinkTurnsVisited)
{
    RegisteredClass scheme("pplinktest", Quoted(RecorderPath()) + " \"%1\"");
    ASSERT_TRUE(scheme.ok());
    struct Case
    {
        const char* label;
        std::string target;
        std::string received;
    } cases[] = {
        {"plain URL as it is", "pplinktest:hello?to=a b", "pplinktest:hello?to=a b"},
        {"quotes encoded", "pplinktest:a\" \"--evil", "pplinktest:a%22 %22--evil"},
        {"trailing backslash encoded", "pplinktest:x\\", "pplinktest:x%5C"},
    };
    CLinkLabel& label = m_dlg.m_left;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Recording recording;
        ClickWithTarget(c.target);
        ASSERT_TRUE(PumpUntil([&] { return label.IsVisited() != FALSE; }, 15000)) << g_box.text;
        g_box.answer.reset();
        // Visited shows at once, though the pointer is still over the label.
        EXPECT_TRUE(ShowsOnScreen(label.m_hWnd, Shown::Visited));

        const auto record = recording.Wait(15000);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(Joined(record->args), "[" + c.received + "]") << record->commandLine;
        // The label keeps the target the user gave, encoded only on its way out.
        EXPECT_EQ(FromText(label.GetLinkUrl()), c.target);
        EXPECT_EQ(ToolOf(label.m_hWnd).text, c.target);
        Leave();
    }
    EXPECT_EQ(m_dlg.m_linkClicksSeen, 0);
}

TEST_F(LinkActivationTest, DialogHearsOfClicksOnPlainTextButNotOnLinks)
{
    // A target no program is registered for: the failure box is answered.
    HtmClassOverride htm("pplinktest.missing");
    AnswerNextMessageBox(m_dlg.m_hWnd);
    m_dlg.m_left.SetLinkUrl(_T("pplinknone:nothing"));
    Click(m_dlg.m_left);
    ASSERT_TRUE(PumpUntil([] { return g_box.seen; }, 15000));

    pp::test::ClickAt(ScreenPoint(m_dlg.m_plain.m_hWnd, 2, 2));
    ASSERT_TRUE(PumpUntil([&] { return m_dlg.m_plainClicksSeen > 0; }, 15000));
    PumpFor(100);
    EXPECT_EQ(m_dlg.m_linkClicksSeen, 0);
}

TEST_F(LinkActivationTest, WhenTheShellFailsTheHtmOpenCommandRunsWithTheTargetAsOneArgument)
{
    RegisteredClass browser("pplinktest.htmlfile", Quoted(RecorderPath()) + " \"%1\" -extra");
    ASSERT_TRUE(browser.ok());
    HtmClassOverride htm("pplinktest.htmlfile");
    ASSERT_TRUE(htm.ok());
    struct Case
    {
        const char* label;
        std::string target;
        std::string received;
    } cases[] = {
        {"plain URL as it is", "pplinknone:page -evil", "pplinknone:page -evil"},
        {"quotes encoded", "pplinknone:a\" \"--evil", "pplinknone:a%22 %22--evil"},
        {"trailing backslash encoded", "pplinknone:x\\", "pplinknone:x%5C"},
        {"a folder the shell cannot find, named by itself", "C:\\pplink-missing\\",
         "C:\\pplink-missing\\."},
    };
    CLinkLabel& label = m_dlg.m_left;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Recording recording;
        ClickWithTarget(c.target);
        const auto record = recording.Wait(15000);
        EXPECT_FALSE(g_box.seen) << g_box.text;
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(Joined(record->args), "[" + c.received + "]");
        // What followed the placeholder is dropped; the space before it stays.
        EXPECT_EQ(record->commandLine, Quoted(RecorderPath()) + "  " + Quoted(c.received));
        EXPECT_TRUE(PumpUntil([&] { return label.IsVisited() != FALSE; }, 15000));
        g_box.answer.reset();
        Leave();
    }
}

// Greek, Cyrillic, Japanese and an emoji beyond the Basic Multilingual Plane, in UTF-8: no
// 8-bit code page holds them all, so only the wide form can carry them.
const std::string kWorldText = "\xce\xb1\xce\xb2 \xd0\x96\xd0\xb8 \xe6\x97\xa5\xe6\x9c\xac "
                               "\xf0\x9f\x98\x80";

// The label's caption and its tooltip's text, read back in wide form.
std::string WideCaption(HWND label)
{
    wchar_t text[512] = L"";
    // The W function is called by name, so the result does not pass through a code page even when
    // the rest of the program uses 8-bit text.
    GetWindowTextW(label, text, 512);
    return FromWide(text);
}

std::string WideTipText(HWND label)
{
    HWND tip = TooltipOf(label);
    wchar_t text[512] = L"";
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = label;
    ti.uId = 1;
    ti.lpszText = text;
    // With no tooltip the buffer stays empty and the caller's comparison fails.
    if (tip)
        SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&ti));
    return FromWide(text);
}

// Both ways a click opens a link, each with text outside every code page: the shell's own
// handler for the scheme, and the ".htm" open command started when the shell fails.
TEST_F(LinkActivationTest, WideTargetReachesTheHandlerAndTheFallbackWhole)
{
    if (sizeof(TCHAR) == 1)
        GTEST_SKIP() << "the 8-bit form holds no text beyond its code page";
    HtmClassOverride htm("pplinktest.htmlfile");
    const std::string handler = Quoted(RecorderPath()) + " \"%1\"";
    RegisteredClass scheme("pplinktest", handler);
    RegisteredClass browser("pplinktest.htmlfile", handler);
    ASSERT_TRUE(htm.ok() && scheme.ok() && browser.ok());
    const struct
    {
        std::string target;
        const char* label;
        // What follows the recorder's quoted path: the fallback keeps the space before "%1".
        const char* gap;
    } cases[] = {
        {"pplinktest:" + kWorldText, "through the scheme's handler", " "},
        {"pplinknone:" + kWorldText, "through the fallback command", "  "},
    };
    CLinkLabel& label = m_dlg.m_left;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Recording recording;
        label.SetWindowText(ToText(c.label + (" " + kWorldText)).c_str());
        EXPECT_EQ(WideCaption(label.m_hWnd), c.label + (" " + kWorldText));
        ClickWithTarget(c.target);
        const auto record = recording.Wait(15000);
        EXPECT_FALSE(g_box.seen) << g_box.text;
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(Joined(record->args), "[" + c.target + "]");
        EXPECT_EQ(record->commandLine, Quoted(RecorderPath()) + c.gap + Quoted(c.target));
        EXPECT_TRUE(PumpUntil([&] { return label.IsVisited() != FALSE; }, 15000));
        g_box.answer.reset();
        EXPECT_EQ(WideTipText(label.m_hWnd), c.target);
        Leave();
    }
}

// A copy of the stand-in browser at a path of the test's own, removed with the folder it made.
class CopiedRecorder
{
public:
    explicit CopiedRecorder(std::string path) : m_path(std::move(path))
    {
        m_folder = m_path.substr(0, m_path.find_last_of('\\'));
        m_madeFolder = CreateDirectoryA(m_folder.c_str(), nullptr) != FALSE;
        m_ok = CopyFileA(RecorderPath().c_str(), m_path.c_str(), FALSE) != FALSE;
    }
    ~CopiedRecorder()
    {
        DeleteFileA(m_path.c_str());
        if (m_madeFolder)
            RemoveDirectoryA(m_folder.c_str());
    }
    CopiedRecorder(const CopiedRecorder&) = delete;
    CopiedRecorder& operator=(const CopiedRecorder&) = delete;

    bool ok() const { return m_ok; }

private:
    std::string m_path;
    std::string m_folder;
    bool m_madeFolder = false;
    bool m_ok = false;
};

// The registered browser's path holds spaces and a shorter name beside it is a program too:
// the fallback starts the one the registry names, unquoted or kept as an expandable string.
TEST_F(LinkActivationTest, FallbackStartsTheProgramTheRegistryNamesNeverAShorterName)
{
    const std::string browser = "C:\\Program Files\\Some App\\browser.exe";
    CopiedRecorder named(browser);
    CopiedRecorder shorter("C:\\Program.exe");
    ASSERT_TRUE(named.ok() && shorter.ok());
    SetEnvironmentVariableA("PP_LINK_APP", "Some App");
    HtmClassOverride htm("pplinktest.htmlfile");
    ASSERT_TRUE(htm.ok());
    const std::string target = "pplinknone:page";
    struct Case
    {
        const char* label;
        DWORD type;
        std::string command;
        // What stands between the program and the target on the line that starts it.
        const char* between;
        // The arguments the program gets before the target.
        const char* before;
    } cases[] = {
        {"unquoted with spaces", REG_SZ, browser + " %1", "  ", ""},
        {"unquoted, arguments around the placeholder", REG_SZ, browser + " -new %1 -x", " -new  ",
         "[-new]"},
        {"expandable, the system drive", REG_EXPAND_SZ,
         "%SystemDrive%\\Program Files\\Some App\\browser.exe %1", "  ", ""},
        {"expandable and quoted, a variable of the test's", REG_EXPAND_SZ,
         "\"C:\\Program Files\\%PP_LINK_APP%\\browser\" \"%1\"", "  ", ""},
    };
    CLinkLabel& label = m_dlg.m_left;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        RegisteredClass fileClass("pplinktest.htmlfile", c.command, c.type);
        ASSERT_TRUE(fileClass.ok());
        Recording right("browser.exe");
        Recording wrong("Program.exe");
        ClickWithTarget(target);
        const auto record = right.Wait(5000);
        EXPECT_FALSE(g_box.seen) << g_box.text;
        ASSERT_TRUE(record.has_value()) << "C:\\Program.exe started: " << wrong.Recorded();
        EXPECT_FALSE(wrong.Recorded());
        EXPECT_EQ(record->commandLine, Quoted(browser) + c.between + Quoted(target));
        EXPECT_EQ(Joined(record->args), c.before + ("[" + target + "]")) << record->commandLine;
        EXPECT_TRUE(PumpUntil([&] { return label.IsVisited() != FALSE; }, 15000));
        g_box.answer.reset();
        Leave();
    }
    SetEnvironmentVariableA("PP_LINK_APP", nullptr);
}

TEST_F(LinkActivationTest, FailureBeepsShowsTheReasonAndClearsVisited)
{
    const std::string browser = Quoted(RecorderPath()) + " \"%1\"";
    const std::string missing = "\"C:\\pplink-missing\\browser.exe\" \"%1\"";
    struct Case
    {
        const char* label;
        std::optional<std::string> htmClass; // none: no ".htm" key at all
        std::optional<std::string> command;  // the class's open command; none: no such key
        std::string target;
        std::string reason;
    } cases[] = {
        // The shell's own code when the fallback gives up.
        {"file class without an open command", "pplinktest.missing", std::nullopt, "pplinknone:x",
         kNoAssociation},
        {"no .htm key", std::nullopt, std::nullopt, "pplinknone:y", kNoAssociation},
        {"class name longer than the value buffer", std::string(300, 'c'), std::nullopt,
         "pplinknone:z", kNoAssociation},
        {"command line longer than its buffer", "pplinktest.htmlfile", browser,
         "pplinknone:" + std::string(510, 'a'), kNoAssociation},
        // The started program's own code.
        {"open command naming a missing program", "pplinktest.htmlfile", missing, "pplinknone:m",
         "The specified file was not found."},
        {"unquoted open command of which no part names a program", "pplinktest.htmlfile",
         "C:\\pplink missing\\browser.exe %1", "pplinknone:u", "The specified file was not found."},
        // Nothing is started, though a browser is there to take it.
        {"target beginning with a hyphen", "pplinktest.htmlfile", browser, "-evil", kUnsafe},
        {"file name holding a quote", "pplinktest.htmlfile", browser, "C:\\a\" --evil", kUnsafe},
        // Wine's shell would overrun its stack.
        {"764 characters under Wine", "pplinktest.htmlfile", browser,
         "pplinknone:" + std::string(764 - 11, 'a'), "The specified file was not found."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Recording recording;
        std::optional<RegisteredClass> fileClass;
        if (c.command)
        {
            fileClass.emplace(*c.htmClass, *c.command);
            ASSERT_TRUE(fileClass->ok());
        }
        HtmClassOverride htm(c.htmClass ? c.htmClass->c_str() : nullptr);
        ASSERT_TRUE(htm.ok());
        m_dlg.m_left.SetLinkUrl(ToText(c.target).c_str());
        m_dlg.m_left.MarkVisited(TRUE);
        ASSERT_TRUE(ShowsOnScreen(m_dlg.m_left.m_hWnd, Shown::Visited));
        AnswerNextMessageBox(m_dlg.m_hWnd);

        Click(m_dlg.m_left);
        ASSERT_TRUE(PumpUntil([] { return g_box.seen; }, 15000));
        EXPECT_EQ(g_box.text, kPrefix + c.reason);
        EXPECT_FALSE(m_dlg.m_left.IsVisited());
        EXPECT_FALSE(recording.Wait(200).has_value());
        // The next repaint, as the pointer leaves, shows the link colour, not the visited one.
        Leave();
        EXPECT_TRUE(ShowsOnScreen(m_dlg.m_left.m_hWnd, Shown::Link));
        EXPECT_EQ(m_dlg.m_linkClicksSeen, 0);
    }
}

TEST(LinkLabelResources, FontsTooltipAndCursorAreReleasedWithTheLabel)
{
    // Repeated to show that creating and destroying a label works again and again, each round with
    // handles of its own.
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        auto dlg = std::make_unique<CLinkTestDlg>();
        ASSERT_TRUE(dlg->Create(IDD_LINK_TEST, nullptr));
        CLinkLabel& label = dlg->m_left;
        label.SetUnderlineMode(CLinkLabel::UnderlineAlways);
        // Only raw handles are kept, read before the label goes, so that they can be tested for
        // validity afterwards. Each mode is set in turn because it brings its own font.
        HGDIOBJ underlined = reinterpret_cast<HGDIOBJ>(label.SendMessage(WM_GETFONT));
        label.SetUnderlineMode(CLinkLabel::UnderlineNever);
        HGDIOBJ plain = reinterpret_cast<HGDIOBJ>(label.SendMessage(WM_GETFONT));
        HWND tip = TooltipOf(label.m_hWnd);
        // The shared hand stays the system's; a cursor given to the label is copied and the
        // copy goes with the label.
        ASSERT_EQ(label.GetLinkCursor(), LoadCursor(nullptr, IDC_HAND));
        label.SetLinkCursor(LoadCursor(nullptr, IDC_CROSS));
        HCURSOR cursor = label.GetLinkCursor();
        ASSERT_NE(cursor, LoadCursor(nullptr, IDC_CROSS));
        // Shows that the handles are live now; without this, a zero after destruction would prove
        // nothing.
        ASSERT_EQ(GetObjectType(underlined), static_cast<DWORD>(OBJ_FONT));
        ASSERT_EQ(GetObjectType(plain), static_cast<DWORD>(OBJ_FONT));
        ASSERT_NE(underlined, plain);
        ASSERT_TRUE(IsWindow(tip));
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        // GetIconInfo makes two new bitmaps that belong to the caller. Left undeleted they would
        // pile up over the rounds.
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);

        // The window goes first, then the C++ object, so the checks below hold for whichever of
        // the two steps releases a resource.
        dlg->DestroyWindow();
        dlg.reset();

        EXPECT_EQ(GetObjectType(underlined), 0u);
        EXPECT_EQ(GetObjectType(plain), 0u);
        EXPECT_FALSE(IsWindow(tip));
        // Failure here means that the copied cursor is gone; a failed call makes no bitmaps, so
        // there is nothing to delete.
        EXPECT_FALSE(GetIconInfo(cursor, &info));
        // The counterpart to the copy: the label must not have destroyed the shared system hand,
        // which other windows still use.
        ASSERT_TRUE(GetIconInfo(LoadCursor(nullptr, IDC_HAND), &info));
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
    }
}
} // namespace
