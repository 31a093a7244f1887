// The real pathpicker.exe used from the keyboard alone: Tab, Alt+letter,
// Space and Enter, pressed for real and answered on the screen.
#include "tests/win/app/DemoControlIds.h"
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/RegisteredHandler.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pp::test;

namespace
{
constexpr int kButtons[] = {kOpen, kSave, kBrowse, kClose};
// In the template's order, which is the tab order: the links as they stand on the screen.
constexpr int kTabOrder[] = {kOpen, kSave, kBrowse, kClose, kHomePageLink, kEmailLink};
// Compared exactly, pixel by pixel, in the link test: no pixel may have it before the key, more
// than 10 must have it after.
constexpr COLORREF kVisitedColor = RGB(85, 26, 139);
constexpr int kFileNameCombo = 0x47C;
// The upper limit for a popup to appear and for a cancelled one to disappear.
constexpr DWORD kWaitMs = 15000;

// A new kind needs its own branch in Name and in IsKind: without one, Name calls it the folder
// browser and IsKind matches it like OpenDialog.
enum class Popup
{
    OpenDialog,
    SaveAsDialog,
    FolderBrowser,
};

const char* Name(Popup kind)
{
    switch (kind)
    {
    case Popup::OpenDialog:
        return "the Open dialog";
    case Popup::SaveAsDialog:
        return "the Save As dialog";
    default:
        return "the folder browser";
    }
}

// Told apart by structure, not by caption (captions follow the locale): the
// file dialogs by their file-name box, Open from Save As by the multiple
// selection the demo asks for in Open only.
bool IsKind(HWND popup, Popup kind)
{
    if (kind == Popup::FolderBrowser)
        return ChildOfClass(popup, WC_TREEVIEWA) != nullptr;
    if (!GetDlgItem(popup, kFileNameCombo))
        return false;
    // Without the list there is no selection style to read, so the popup counts as neither file
    // dialog.
    HWND list = ChildOfClass(popup, WC_LISTVIEWA);
    if (!list)
        return false;
    // A list limited to one selection gives true, which equals the right-hand side below only for
    // SaveAsDialog; a multiple-selection list gives false, which matches only OpenDialog.
    const bool single = (GetWindowLongA(list, GWL_STYLE) & LVS_SINGLESEL) != 0;
    return single == (kind == Popup::SaveAsDialog);
}

// Moves all four sides inwards by n: {0, 0, 100, 30} with n = 3 becomes {3, 3, 97, 27}. The
// caller's rectangle is untouched, as r is a copy.
RECT Inset(RECT r, int n)
{
    InflateRect(&r, -n, -n);
    return r;
}

// The demo with the keyboard's reach into it.
class KeyboardDemo
{
public:
    // A failed ASSERT returns only from this method. Callers in a test body therefore wrap it in
    // ASSERT_NO_FATAL_FAILURE, while a failure during SetUp makes gtest skip the body.
    void Start()
    {
        ASSERT_TRUE(m_bPointerParked) << "the pointer does not stay off the dialog";
        ASSERT_TRUE(m_process.Started()) << "no \"CPathPicker\" dialog from " << DemoExePath();
        ToForeground();
    }

    void ToForeground()
    {
        SetForegroundWindow(Dialog());
        PumpUntil([this] { return GetForegroundWindow() == Dialog(); }, kWaitMs);
        ASSERT_EQ(GetForegroundWindow(), Dialog()) << "the keys must reach the demo";
    }

    HWND Dialog() const { return m_process.Dialog(); }
    HWND Control(int id) const { return m_process.Control(id); }

    // GetFocus would only report on the calling thread's own input queue, and the dialog belongs
    // to another process, so its GUI thread is asked instead. If the query fails, the zeroed
    // structure yields null.
    HWND Focus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(Dialog(), nullptr), &info);
        return info.hwndFocus;
    }

    // Tab (or Shift+Tab), until the focus is where it should be; false when it went elsewhere.
    bool TabTo(int id, bool backwards = false)
    {
        if (backwards)
            PressShiftTab();
        else
            PressKey(VK_TAB);
        const bool there = PumpUntil([&] { return Focus() == Control(id); }, kWaitMs);
        // The demo repaints in its own time.
        return WaitUntilDrawn(Dialog()) && there;
    }

    // A timeout of zero makes this a check of the present state, not a wait.
    bool Running() { return !m_process.WaitForExit(0); }
    bool WaitForExit(DWORD ms) { return m_process.WaitForExit(ms); }
    DWORD ExitCode() const { return m_process.ExitCode(); }

    // Null when it did not come, also when the program ended instead.
    HWND WaitForPopup(Popup kind) const
    {
        return m_process.WaitForPopup([kind](HWND hwnd) { return IsKind(hwnd, kind); }, kWaitMs);
    }

    // Cancels the popup and waits until the demo is ready for the next key.
    void Cancel(HWND popup)
    {
        // Carries what a click on Cancel would send: the button's id, BN_CLICKED and its window
        // handle. Posting returns at once, and the wait below finds out when the popup has gone.
        PostMessageA(popup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(popup, IDCANCEL)));
        // Both conditions matter: a modal popup disables its owner, and a key pressed before the
        // dialog is enabled again would be lost.
        ASSERT_TRUE(
            PumpUntil([&] { return !IsWindow(popup) && IsWindowEnabled(Dialog()); }, kWaitMs))
            << "the popup did not go";
        ToForeground();
    }

    // Shot i shows the control kTabOrder[i]; the focus test relies on that match when it indexes
    // the captures.
    std::vector<ScreenCapture> CaptureControls() const
    {
        std::vector<ScreenCapture> shots;
        for (int id : kTabOrder)
            shots.push_back(ScreenCapture::OfWindow(Control(id)));
        return shots;
    }

    // Sends Shift down, Tab down, Tab up, Shift up in a single SendInput call, so no other input
    // can come between them. The last event matters too: with Shift left down, later keys would
    // arrive changed.
    static void PressShiftTab()
    {
        INPUT keys[4]{};
        const WORD order[] = {VK_SHIFT, VK_TAB, VK_TAB, VK_SHIFT};
        for (int i = 0; i < 4; ++i)
        {
            keys[i].type = INPUT_KEYBOARD;
            keys[i].ki.wVk = order[i];
            keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
        }
        SendInput(4, keys, sizeof(INPUT));
        PumpFor(50);
    }

private:
    // Must stay declared before m_process: members are initialised in this order, so the pointer
    // is parked before the demo starts. Start reports the result.
    bool m_bPointerParked = ParkPointer();
    DemoProcess m_process;
};

// gtest builds a new fixture object for each test, so each one gets a freshly started demo.
class DemoKeyboard : public ::testing::Test
{
protected:
    void SetUp() override { m_demo.Start(); }

    KeyboardDemo m_demo;
};

// Where two captures of one control differ, and how many of those pixels lie
// on a ring so many pixels inside the edge.
struct Difference
{
    // Includes the pixels counted in onRing, so equal counts mean that nothing off the ring
    // changed.
    int total = 0;
    int onRing = 0;
};

// The ring is one pixel wide: what lies in the rectangle inset by that amount but not in the one a
// pixel further in. For a 100 by 30 capture and inset 3 it runs along x = 3 and 96, y = 3 and 26,
// as PtInRect leaves out the right and bottom edges. The loops follow the size of a, so both
// captures should be equally large.
Difference CompareRing(const ScreenCapture& a, const ScreenCapture& b, int inset)
{
    const RECT ring = Inset({0, 0, a.Width(), a.Height()}, inset);
    const RECT inside = Inset(ring, 1);
    Difference d;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
        {
            if (a.At(x, y) == b.At(x, y))
                continue;
            ++d.total;
            const POINT p{x, y};
            d.onRing += PtInRect(&ring, p) && !PtInRect(&inside, p) ? 1 : 0;
        }
    return d;
}

// Three pixels in is where the focus test expects a button's mark.
Difference Compare(const ScreenCapture& a, const ScreenCapture& b)
{
    return CompareRing(a, b, 3);
}

Difference CompareOuterRing(const ScreenCapture& a, const ScreenCapture& b)
{
    return CompareRing(a, b, 0);
}

// Counts exact matches only; a pixel blended with the background is left out.
int CountColor(const ScreenCapture& shot, COLORREF color)
{
    int n = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            n += shot.At(x, y) == color ? 1 : 0;
    return n;
}

// Forwards through all six and round to Open, then backwards round to Close.
TEST_F(DemoKeyboard, TabAndShiftTabVisitEveryControlAndTheScreenShowsTheFocus)
{
    const struct
    {
        int id;
        bool backwards;
    } steps[] = {{kOpen, false},         {kSave, false},      {kBrowse, false}, {kClose, false},
                 {kHomePageLink, false}, {kEmailLink, false}, {kOpen, false},   {kEmailLink, true},
                 {kHomePageLink, true},  {kClose, true}};
    std::vector<std::vector<ScreenCapture>> shots;
    ASSERT_EQ(m_demo.Focus(), m_demo.Control(kOpen)) << "the focus starts on Open";
    ASSERT_TRUE(WaitUntilDrawn(m_demo.Dialog()));
    shots.push_back(m_demo.CaptureControls());
    for (std::size_t step = 1; step < std::size(steps); ++step)
    {
        ASSERT_TRUE(m_demo.TabTo(steps[step].id, steps[step].backwards))
            << (steps[step].backwards ? "Shift+Tab " : "Tab ") << step << " should focus "
            << steps[step].id;
        shots.push_back(m_demo.CaptureControls());
    }

    for (std::size_t c = 0; c < std::size(kTabOrder); ++c)
    {
        // The control as it shows without the focus: a step where neither it nor its
        // neighbour had it.
        std::size_t plain = 0;
        while (steps[plain].id == kTabOrder[c] || steps[plain + 1].id == kTabOrder[c])
            ++plain;
        for (std::size_t step = 0; step < shots.size(); ++step)
        {
            SCOPED_TRACE(testing::Message()
                         << "control " << kTabOrder[c] << ", focus on " << steps[step].id);
            const Difference d = Compare(shots[step][c], shots[plain][c]);
            const bool isLink = kTabOrder[c] == kEmailLink || kTabOrder[c] == kHomePageLink;
            if (steps[step].id != kTabOrder[c])
            {
                EXPECT_EQ(d.total, 0) << "a control without the focus looks as before";
                continue;
            }
            if (isLink)
            {
                // The label's mark is its outermost ring of pixels.
                const Difference outer = CompareOuterRing(shots[step][c], shots[plain][c]);
                EXPECT_GT(outer.onRing, 2 * shots[step][c].Width() / 3)
                    << "the focused link shows a dotted mark around its text";
                EXPECT_EQ(outer.total, outer.onRing) << "and nothing else changes";
            }
            else
            {
                EXPECT_GT(d.onRing, 20) << "the focused button shows a dotted mark";
                EXPECT_EQ(d.total, d.onRing) << "and nothing else changes";
            }
        }
    }
}

// Read from where the links stand, not from their ids: the upper one comes first.
TEST_F(DemoKeyboard, TabVisitsTheLinksInTheOrderTheyStandOnTheScreen)
{
    for (int id : {kSave, kBrowse, kClose})
        ASSERT_TRUE(m_demo.TabTo(id));
    std::vector<HWND> visited;
    HWND previous = m_demo.Control(kClose);
    for (int i = 0; i < 2; ++i)
    {
        PressKey(VK_TAB);
        ASSERT_TRUE(PumpUntil([&] { return m_demo.Focus() != previous; }, kWaitMs));
        previous = m_demo.Focus();
        visited.push_back(previous);
    }
    ASSERT_EQ(ClassName(visited[0]), "Static");
    ASSERT_EQ(ClassName(visited[1]), "Static");
    RECT first, second;
    GetWindowRect(visited[0], &first);
    GetWindowRect(visited[1], &second);
    EXPECT_LT(first.bottom, second.top) << "Tab reached the lower link first";
}

TEST_F(DemoKeyboard, AltLettersOpenTheirDialogs)
{
    const struct
    {
        char letter;
        Popup kind;
    } cases[] = {{'O', Popup::OpenDialog}, {'S', Popup::SaveAsDialog}, {'B', Popup::FolderBrowser}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Alt+" << c.letter);
        PressKey(c.letter, true);
        HWND popup = m_demo.WaitForPopup(c.kind);
        ASSERT_NE(popup, nullptr) << Name(c.kind) << " did not open";
        // Cancel also brings the demo back to the foreground, ready for the next row's Alt key.
        ASSERT_NO_FATAL_FAILURE(m_demo.Cancel(popup));
        EXPECT_TRUE(m_demo.Running());
    }
}

TEST_F(DemoKeyboard, AltCEndsTheProgram)
{
    // Kept from before the key press, to check afterwards that this very window is gone.
    HWND dialog = m_demo.Dialog();
    PressKey('C', true);
    // An ASSERT, because the exit code below means something only once the process has ended.
    ASSERT_TRUE(m_demo.WaitForExit(10000)) << "the program is still running";
    EXPECT_EQ(m_demo.ExitCode(), 0u);
    EXPECT_FALSE(IsWindow(dialog));
}

// A separate program for each row: each starts with the focus on Open.
TEST(DemoKeyboardPress, SpaceAndEnterPressTheFocusedButton)
{
    const struct
    {
        const char* label;
        // The controls to pass with Tab, the last being the one to press; an empty list leaves the
        // focus on Open.
        std::vector<int> tabTo;
        WORD key;
        Popup kind;
    } cases[] = {
        {"Space on Save", {kSave}, VK_SPACE, Popup::SaveAsDialog},
        {"Enter on Browse", {kSave, kBrowse}, VK_RETURN, Popup::FolderBrowser},
        {"Enter on Open, focused at start", {}, VK_RETURN, Popup::OpenDialog},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        KeyboardDemo demo;
        ASSERT_NO_FATAL_FAILURE(demo.Start());
        for (int id : c.tabTo)
            ASSERT_TRUE(demo.TabTo(id));
        PressKey(c.key);
        HWND popup = demo.WaitForPopup(c.kind);
        // Checked before the popup, since WaitForPopup also returns null when the program has
        // ended; a wrongly pressed Close thus gets its own message.
        EXPECT_TRUE(demo.Running()) << "the key pressed Close";
        ASSERT_NE(popup, nullptr) << Name(c.kind) << " did not open";
        ASSERT_NO_FATAL_FAILURE(demo.Cancel(popup));
        EXPECT_TRUE(demo.Running());
        EXPECT_TRUE(IsWindowVisible(demo.Dialog()));
    }
}

// A separate program for each row: each link is opened once, from the keyboard alone.
TEST(DemoKeyboardLink, EnterAndSpaceOnAFocusedLinkOpenItsTargetAndMarkItVisited)
{
    const struct
    {
        const char* label;
        int link;
        int tabs;
        WORD key;
        const char* scheme;
        const char* target;
    } cases[] = {
        {"Enter on the e-mail link", kEmailLink, 5, VK_RETURN, "mailto",
         "mailto:maker@velbrook.example"},
        {"Space on the homepage link", kHomePageLink, 4, VK_SPACE, "http",
         "http://www.velbrook.example/"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        RegisteredHandler handler(c.scheme);
        ASSERT_TRUE(handler.Registered());
        KeyboardDemo demo;
        ASSERT_NO_FATAL_FAILURE(demo.Start());
        for (int i = 1; i <= c.tabs; ++i)
            ASSERT_TRUE(demo.TabTo(kTabOrder[i]));
        EXPECT_EQ(CountColor(ScreenCapture::OfWindow(demo.Control(c.link)), kVisitedColor), 0);
        PressKey(c.key);
        ASSERT_TRUE(handler.WaitForRecord(10000)) << "no handler started for " << c.scheme;
        EXPECT_NE(handler.Recorded().find(c.target), std::string::npos) << handler.Recorded();
        EXPECT_TRUE(demo.Running()) << "the key reached the dialog's default button";
        EXPECT_TRUE(PumpUntil(
            [&] {
                return CountColor(ScreenCapture::OfWindow(demo.Control(c.link)), kVisitedColor) >
                       10;
            },
            kWaitMs))
            << "the link shows the visited colour";
        EXPECT_EQ(demo.Focus(), demo.Control(c.link)) << "the focus stays on the link";
    }
}

// The dialog's own keys still work while a link has the focus.
TEST(DemoKeyboardLink, DialogKeysWorkWithALinkFocused)
{
    {
        SCOPED_TRACE("Alt+S");
        // Lives only to the end of this block, so the Esc case below starts with a program of its
        // own.
        KeyboardDemo demo;
        ASSERT_NO_FATAL_FAILURE(demo.Start());
        // Four tabs from Open end on the e-mail link; the Esc case uses five and ends on the
        // homepage link, so both links are covered.
        for (int i = 1; i <= 4; ++i)
            ASSERT_TRUE(demo.TabTo(kTabOrder[i]));
        PressKey('S', true);
        HWND popup = demo.WaitForPopup(Popup::SaveAsDialog);
        ASSERT_NE(popup, nullptr) << "the Save As dialog did not open";
        ASSERT_NO_FATAL_FAILURE(demo.Cancel(popup));
    }
    {
        SCOPED_TRACE("Esc");
        KeyboardDemo demo;
        ASSERT_NO_FATAL_FAILURE(demo.Start());
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(demo.TabTo(kTabOrder[i]));
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(demo.WaitForExit(10000)) << "Esc did not end the program";
    }
}
} // namespace
