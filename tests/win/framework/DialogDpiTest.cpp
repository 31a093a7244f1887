// What a dialog of the layer does when its DPI changes or the system's look does: a modeless
// test dialog, its real children, the messages sent as the system sends them.
#include "TestDialog.h"
#include "tests/win/support/ObjectCounts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The messages this thread's windows received, in order, as a hook on the thread saw them.
std::vector<std::pair<HWND, UINT>> g_received;
// The messages the hook records. A hook procedure gets no pointer from its installer, so this
// filter and the log are globals, and one ReceivedMessages at a time can use them.
UINT g_watched[2] = {};

// WH_CALLWNDPROC shows sent messages before the window's procedure runs, so the log holds the
// order of sending. Posted messages do not pass through this kind of hook.
LRESULT CALLBACK RecordReceived(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && (call->message == g_watched[0] || call->message == g_watched[1]))
        g_received.emplace_back(call->hwnd, call->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class ReceivedMessages
{
public:
    // The log is emptied and the filter set before the hook goes in, so nothing from an earlier
    // recorder counts. A null module is allowed because the hook is limited to this thread and its
    // procedure is in this process.
    ReceivedMessages(UINT first, UINT second = 0)
    {
        g_received.clear();
        g_watched[0] = first;
        g_watched[1] = second;
        m_hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordReceived, nullptr, GetCurrentThreadId());
    }
    ~ReceivedMessages() { UnhookWindowsHookEx(m_hook); }
    ReceivedMessages(const ReceivedMessages&) = delete;
    ReceivedMessages& operator=(const ReceivedMessages&) = delete;

    // The messages one window got, in order.
    std::vector<UINT> Of(HWND hwnd) const
    {
        std::vector<UINT> got;
        for (const auto& [to, message] : g_received)
            if (to == hwnd)
                got.push_back(message);
        return got;
    }

private:
    HHOOK m_hook = nullptr;
};

// GetWindow walks the direct children in Z order. Tests pair the results of separate walks by
// index, which holds only while nothing reorders or removes a child.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    return children;
}

// The child's whole window rectangle, not its client area, in its parent's client coordinates.
// Moving the dialog therefore leaves it unchanged.
RECT ClientRectOf(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<RECT> ChildRects(HWND parent)
{
    std::vector<RECT> rects;
    for (HWND child : Children(parent))
        rects.push_back(ClientRectOf(child));
    return rects;
}

// Asks the window for its font handle and reads the font back from GDI. The zeroed structure means
// a window without a font yields a height of 0.
LOGFONTA FontOf(HWND hwnd)
{
    LOGFONTA lf{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf;
}

// RECT has no equality operator, and a failed comparison of strings shows both rectangles
// readably, such as "40,30,740,430".
std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// 96 to 192 DPI is exactly a factor of two, so no rounding tolerance is needed: 7,7,57,21 becomes
// 14,14,114,42.
RECT Doubled(const RECT& r)
{
    return {2 * r.left, 2 * r.top, 2 * r.right, 2 * r.bottom};
}

// wParam carries the DPI for both axes and lParam the suggested window rectangle. The message is
// sent, so the dialog's handler has finished when this returns.
void SendDpiChanged(HWND dialog, UINT dpi, RECT* suggested)
{
    SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(suggested));
}

class DialogDpi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create(IDD_TEST_PLACED));
        // The doubled rectangles and the font heights in these tests are worked out from 96, so
        // any other start would make them meaningless.
        ASSERT_EQ(m_dlg.GetLayoutDpi(), 96u) << "the tests start at 96 DPI";
    }
    void TearDown() override { m_dlg.DestroyWindow(); }

    CTestDialog m_dlg;
};
} // namespace

TEST_F(DialogDpi, ChangeTakesTheSuggestedRectangleDoublesEveryChildAndRemakesTheFont)
{
    const std::vector<RECT> before = ChildRects(m_dlg.m_hWnd);
    const LOGFONTA fontBefore = FontOf(m_dlg.m_hWnd);
    // 8 * 96 / 72 is 10.67, rounded to 11. A negative lfHeight asks for character height rather
    // than cell height.
    ASSERT_EQ(fontBefore.lfHeight, -11) << "8 points at 96 DPI";
    RECT suggested{40, 30, 40 + 700, 30 + 400};

    ReceivedMessages received(WM_SETFONT, WM_DPICHANGED_AFTERPARENT);
    SendDpiChanged(m_dlg.m_hWnd, 192, &suggested);

    RECT window;
    GetWindowRect(m_dlg.m_hWnd, &window);
    EXPECT_EQ(Text(window), Text(suggested));
    const std::vector<RECT> after = ChildRects(m_dlg.m_hWnd);
    ASSERT_EQ(after.size(), before.size());
    const HFONT hDialogFont = reinterpret_cast<HFONT>(SendMessageA(m_dlg.m_hWnd, WM_GETFONT, 0, 0));
    const LOGFONTA fontAfter = FontOf(m_dlg.m_hWnd);
    EXPECT_EQ(fontAfter.lfHeight, -21) << "8 points at 192 DPI: 21.3 pixels";
    EXPECT_STREQ(fontAfter.lfFaceName, fontBefore.lfFaceName);
    EXPECT_EQ(fontAfter.lfWeight, fontBefore.lfWeight);
    EXPECT_EQ(fontAfter.lfCharSet, fontBefore.lfCharSet);
    const std::vector<HWND> children = Children(m_dlg.m_hWnd);
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        SCOPED_TRACE("child " + std::to_string(GetDlgCtrlID(children[i])));
        EXPECT_EQ(Text(after[i]), Text(Doubled(before[i])));
        // The handle itself is compared: children share the dialog's one font instead of holding
        // copies.
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(children[i], WM_GETFONT, 0, 0)),
                  hDialogFont);
        // The new font first, so that the child rebuilds its look with it.
        EXPECT_EQ(received.Of(children[i]),
                  (std::vector<UINT>{WM_SETFONT, WM_DPICHANGED_AFTERPARENT}));
    }
}

// Rescaling from the previous step's rounded result would drift: a length of 10 would go to 13, 16
// and 19 and come back as 11. Exact equality at the end needs each layout to be derived from an
// unrounded source.
TEST_F(DialogDpi, BackAtTheFirstDpiLayoutAndFontAreTheTemplatesAgain)
{
    const std::vector<RECT> before = ChildRects(m_dlg.m_hWnd);
    RECT start;
    GetWindowRect(m_dlg.m_hWnd, &start);
    const LONG heightBefore = FontOf(m_dlg.m_hWnd).lfHeight;
    // Odd steps, where every length rounds: nothing may creep on the way back.
    for (UINT dpi : {120u, 144u, 168u, 96u})
    {
        RECT suggested = start;
        SendDpiChanged(m_dlg.m_hWnd, dpi, &suggested);
        EXPECT_EQ(m_dlg.GetLayoutDpi(), dpi);
    }
    const std::vector<RECT> after = ChildRects(m_dlg.m_hWnd);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Text(after[i]), Text(before[i])) << "child " << i;
    EXPECT_EQ(FontOf(m_dlg.m_hWnd).lfHeight, heightBefore);
}

// Creates its own dialog instead of using the fixture, since one object has to go through several
// windows.
TEST(DialogDpiFont, EachNewFontReplacesTheLastAndGoesWithTheWindow)
{
    CTestDialog dlg(IDD_TEST_PLACED);
    // One window of the object through a round of DPI changes, then gone.
    const auto round = [&dlg]
    {
        ASSERT_TRUE(dlg.Create(IDD_TEST_PLACED));
        EXPECT_EQ(FontOf(dlg.m_hWnd).lfHeight, -11)
            << "the template's font, not one left from before";
        RECT start;
        GetWindowRect(dlg.m_hWnd, &start);
        // Thirty changes for each window, so even one font kept per change shows clearly in the
        // GDI count. The list ends at 120 DPI, which the height check after the loop relies on: 8
        // * 120 / 72 is 13.33, rounded to 13.
        for (int i = 0; i < 10; ++i)
            for (UINT dpi : {144u, 192u, 120u})
            {
                RECT suggested = start;
                SendDpiChanged(dlg.m_hWnd, dpi, &suggested);
            }
        EXPECT_EQ(FontOf(dlg.m_hWnd).lfHeight, -13) << "8 points at 120 DPI";
        dlg.DestroyWindow();
    };
    // The first round makes whatever the process keeps once (brushes, wrappers, fonts the
    // system caches).
    round();
    const int before = pp::test::GdiObjectCount();
    ASSERT_GT(before, 0);
    for (const char* which : {"the same object's second window", "its third"})
    {
        SCOPED_TRACE(which);
        round();
        EXPECT_EQ(pp::test::GdiObjectCount(), before) << "a font was left behind";
    }
}

// The cases run on one dialog in order. The first two move it, and the last two pass no rectangle,
// so at the end it must still stand where the second case put it.
TEST_F(DialogDpi, ChangeToTheSameDpiOrAMessageWithoutOneOnlyMovesTheDialog)
{
    const std::vector<RECT> before = ChildRects(m_dlg.m_hWnd);
    const LPARAM fontBefore = SendMessageA(m_dlg.m_hWnd, WM_GETFONT, 0, 0);
    RECT moved{10, 10, 10 + 420, 10 + 200};
    const struct
    {
        const char* label;
        UINT dpi;
        RECT* suggested;
    } cases[] = {
        {"the same DPI, a new rectangle", 96, &moved},
        {"no DPI in the message", 0, &moved},
        {"no rectangle in the message", 96, nullptr},
        {"neither", 0, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ReceivedMessages received(WM_SETFONT);
        SendDpiChanged(m_dlg.m_hWnd, c.dpi, c.suggested);
        const std::vector<RECT> after = ChildRects(m_dlg.m_hWnd);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(Text(after[i]), Text(before[i])) << "child " << i;
        EXPECT_EQ(SendMessageA(m_dlg.m_hWnd, WM_GETFONT, 0, 0), fontBefore);
        // The whole log is checked, not one child's part, so a font sent to the dialog itself
        // would fail too.
        EXPECT_TRUE(g_received.empty()) << "a font was sent";
        EXPECT_EQ(m_dlg.GetLayoutDpi(), 96u);
    }
    RECT window;
    GetWindowRect(m_dlg.m_hWnd, &window);
    EXPECT_EQ(Text(window), Text(moved));
}

// Each message is sent to the dialog alone, so a child sees it only if the dialog passes it on. A
// count of exactly one catches both a child left out and one told twice.
TEST_F(DialogDpi, SystemChangesReachEveryChild)
{
    const struct
    {
        const char* label;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"WM_SYSCOLORCHANGE", WM_SYSCOLORCHANGE, 0, 0},
        {"WM_SETTINGCHANGE", WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0},
        {"WM_THEMECHANGED", WM_THEMECHANGED, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ReceivedMessages received(c.message);
        SendMessageA(m_dlg.m_hWnd, c.message, c.wParam, c.lParam);
        for (HWND child : Children(m_dlg.m_hWnd))
            EXPECT_EQ(received.Of(child).size(), 1u) << "child " << GetDlgCtrlID(child);
    }
}
