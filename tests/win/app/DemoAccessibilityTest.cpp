// The running pathpicker.exe as a screen reader meets it: each control's
// accessible object asked through the platform's interface from this process,
// and the events the controls raise as a person uses them.
#include "tests/win/support/AccessibleReader.h"
#include "tests/win/app/DemoControlIds.h"
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/RegisteredHandler.h"
#include "tests/win/support/WindowDriver.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pp::test;

namespace
{
constexpr long kFocusable = STATE_SYSTEM_FOCUSABLE;
constexpr long kFocused = STATE_SYSTEM_FOCUSED;
constexpr long kLinked = STATE_SYSTEM_LINKED;

// Keeps only the bits in kControlStates, so that a bit the system adds on its own, such as one for
// a window lying off the screen, cannot fail a comparison.
long Owned(long state)
{
    return state & kControlStates;
}

class DemoAccessibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        ASSERT_TRUE(m_bParked) << "the pointer does not stay off the dialog";
        ASSERT_TRUE(m_demo.Started()) << "no \"CPathPicker\" dialog from " << DemoExePath();
        SetForegroundWindow(m_demo.Dialog());
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == m_demo.Dialog(); }, 15000));
    }
    void TearDown() override { CoUninitialize(); }

    HWND Control(int id) const { return m_demo.Control(id); }

    // True once the control's owned state bits are as expected.
    bool WaitForState(int id, long expected)
    {
        return PumpUntil([&] { return Owned(ReadFacts(Control(id)).state) == expected; }, 15000);
    }

    // Declared before m_demo, so the pointer is moved away before the program starts. With the
    // order reversed, the dialog could open beneath the pointer and a control would begin lit.
    bool m_bParked = ParkPointer();
    DemoProcess m_demo;
};

// Reads each control as it stands right after the start, which is why Open alone carries the
// focused bit. Buttons have an empty value and links give their target there; links have no
// shortcut.
TEST_F(DemoAccessibility, EachControlTellsItsRoleNameValueStateActionAndShortcut)
{
    const struct
    {
        int id;
        long role;
        const char* name;
        const char* value;
        long state;
        const char* action;
        const char* shortcut;
    } cases[] = {
        {kOpen, ROLE_SYSTEM_PUSHBUTTON, "Open", "", kFocusable | kFocused, "Press", "Alt+O"},
        {kSave, ROLE_SYSTEM_PUSHBUTTON, "Save", "", kFocusable, "Press", "Alt+S"},
        {kBrowse, ROLE_SYSTEM_PUSHBUTTON, "Browse", "", kFocusable, "Press", "Alt+B"},
        {kClose, ROLE_SYSTEM_PUSHBUTTON, "Close", "", kFocusable, "Press", "Alt+C"},
        {kEmailLink, ROLE_SYSTEM_LINK, "Velbrook Email", "mailto:maker@velbrook.example",
         kFocusable | kLinked, "Jump", ""},
        {kHomePageLink, ROLE_SYSTEM_LINK, "Velbrook homepage", "http://www.velbrook.example/",
         kFocusable | kLinked, "Jump", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "control " << c.id);
        const AccessibleFacts f = ReadFacts(Control(c.id));
        // Stops the whole test, not just this row, since the facts of a control without an
        // accessible object are only defaults.
        ASSERT_TRUE(f.found);
        EXPECT_EQ(f.role, c.role);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.value, c.value);
        // Both sides are turned into names so that a failure prints which bits differ instead of
        // two numbers.
        EXPECT_EQ(StateNames(Owned(f.state)), StateNames(c.state));
        EXPECT_EQ(f.defaultAction, c.action);
        EXPECT_EQ(f.shortcut, c.shortcut);
    }
}

TEST_F(DemoAccessibility, StateFollowsFocusHoverPressAndDisabling)
{
    SCOPED_TRACE("Tab to Save");
    // The focus starts on Open, so a single Tab lands on Save. Open must then be back to focusable
    // alone.
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitForState(kSave, kFocusable | kFocused));
    EXPECT_EQ(StateNames(Owned(ReadFacts(Control(kOpen)).state)), StateNames(kFocusable));

    const struct
    {
        const char* label;
        int id;
        long lit;
    } hovers[] = {
        {"pointer on Browse", kBrowse, kFocusable | STATE_SYSTEM_HOTTRACKED},
        {"pointer on the homepage link", kHomePageLink,
         kFocusable | kLinked | STATE_SYSTEM_HOTTRACKED},
    };
    for (const auto& h : hovers)
    {
        SCOPED_TRACE(h.label);
        MoveMouseTo(CenterOf(Control(h.id)));
        EXPECT_TRUE(WaitForState(h.id, h.lit)) << StateNames(Owned(ReadFacts(Control(h.id)).state));
        MoveMouseTo({1, 1});
        // Taking the hot-tracked bit out of the lit state gives the resting one: focusable for
        // Browse, focusable and linked for the homepage link.
        EXPECT_TRUE(WaitForState(h.id, h.lit & ~STATE_SYSTEM_HOTTRACKED))
            << "the pointer has gone: " << StateNames(Owned(ReadFacts(Control(h.id)).state));
    }

    {
        SCOPED_TRACE("Browse held down");
        // BM_SETSTATE presses the button without clicking it, so no folder browser opens.
        // SendMessageA returns only after the control has handled the message, so the state can be
        // read at once, without polling.
        SendMessageA(Control(kBrowse), BM_SETSTATE, TRUE, 0);
        EXPECT_EQ(StateNames(Owned(ReadFacts(Control(kBrowse)).state)),
                  StateNames(kFocusable | STATE_SYSTEM_PRESSED));
        SendMessageA(Control(kBrowse), BM_SETSTATE, FALSE, 0);
        EXPECT_EQ(StateNames(Owned(ReadFacts(Control(kBrowse)).state)), StateNames(kFocusable));
    }
    for (int id : {kClose, kEmailLink})
    {
        SCOPED_TRACE(testing::Message() << "control " << id << " disabled");
        // The state before disabling serves as the baseline, since the two controls differ: Close
        // goes from focusable to unavailable, the link from focusable and linked to linked and
        // unavailable. Enabling must bring back exactly this value.
        const long enabled = Owned(ReadFacts(Control(id)).state);
        EnableWindow(Control(id), FALSE);
        EXPECT_EQ(StateNames(Owned(ReadFacts(Control(id)).state)),
                  StateNames((enabled & ~kFocusable) | STATE_SYSTEM_UNAVAILABLE));
        EnableWindow(Control(id), TRUE);
        EXPECT_EQ(StateNames(Owned(ReadFacts(Control(id)).state)), StateNames(enabled));
    }
}

TEST_F(DemoAccessibility, DefaultActionOfOpenShowsTheOpenDialog)
{
    // The Open dialog is closed only further down, so this call has to return without waiting for
    // the dialog to end.
    EXPECT_EQ(DoDefaultAction(Control(kOpen)), S_OK);
    HWND popup = nullptr;
    PumpUntil(
        [&]
        {
            // The demo's process may own several top-level windows. The one wanted is not the demo
            // dialog itself, has a control with id 0x47C and holds a list view; the result stays
            // in popup after the wait.
            for (HWND hwnd : TopLevelWindowsOf(m_demo.ProcessId()))
                if (hwnd != m_demo.Dialog() && GetDlgItem(hwnd, 0x47C) &&
                    ChildOfClass(hwnd, WC_LISTVIEWA))
                    popup = hwnd;
            return popup != nullptr;
        },
        15000);
    ASSERT_NE(popup, nullptr) << "the Open dialog did not open";
    HWND list = ChildOfClass(popup, WC_LISTVIEWA);
    EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & LVS_SINGLESEL, 0)
        << "Save As came, not Open with its multiple selection";
    // Posted rather than sent, so the test does not wait inside the dialog's own closing. The
    // button's handle goes along as it would with a real click on Cancel.
    PostMessageA(popup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(popup, IDCANCEL)));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(popup); }, 15000));
}

TEST_F(DemoAccessibility, AWinEventHookSeesFocusStateAndNameChangesAsTheyHappen)
{
    WinEventLog events(m_demo.ProcessId());
    ASSERT_TRUE(events.Hooked());

    // The system raises the focus event as the focus moves; a control that raised its own
    // as well would be announced twice.
    PressKey(VK_TAB);
    EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_FOCUS, Control(kSave))) << "focus on Save";
    for (int i = 0; i < 3; ++i)
        PressKey(VK_TAB);
    EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_FOCUS, Control(kHomePageLink)))
        << "focus on the homepage link";
    PumpFor(200);
    EXPECT_EQ(WinEventLog::Count(EVENT_OBJECT_FOCUS, Control(kSave)), 1);
    EXPECT_EQ(WinEventLog::Count(EVENT_OBJECT_FOCUS, Control(kHomePageLink)), 1);

    for (int id : {kBrowse, kEmailLink})
    {
        SCOPED_TRACE(testing::Message() << "hover over " << id);
        MoveMouseTo(CenterOf(Control(id)));
        EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_STATECHANGE, Control(id))) << "lit";
        MoveMouseTo({1, 1});
        EXPECT_TRUE(PumpUntil(
            [&] { return WinEventLog::Count(EVENT_OBJECT_STATECHANGE, Control(id)) >= 2; }, 15000))
            << "no longer lit";
    }

    SetWindowTextA(Control(kClose), "&Quit");
    EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_NAMECHANGE, Control(kClose)));
    const AccessibleFacts renamed = ReadFacts(Control(kClose));
    EXPECT_EQ(renamed.name, "Quit");
    EXPECT_EQ(renamed.shortcut, "Alt+Q");
}

TEST_F(DemoAccessibility, DefaultActionOfALinkReachesItsHandlerAndMarksItTraversed)
{
    // Registered before the action runs, so that the link's mailto target reaches this handler,
    // which records what it was started with.
    RegisteredHandler handler("mailto");
    ASSERT_TRUE(handler.Registered());
    WinEventLog events(m_demo.ProcessId());
    ASSERT_TRUE(events.Hooked());
    HWND link = Control(kEmailLink);

    EXPECT_EQ(DoDefaultAction(link), S_OK);
    ASSERT_TRUE(handler.WaitForRecord(10000)) << "no handler started";
    // Searches for the address within the record instead of comparing the whole, as the record may
    // hold more than the address.
    EXPECT_NE(handler.Recorded().find("mailto:maker@velbrook.example"), std::string::npos)
        << handler.Recorded();
    EXPECT_TRUE(WaitForState(kEmailLink, kFocusable | kLinked | STATE_SYSTEM_TRAVERSED))
        << StateNames(Owned(ReadFacts(link).state));
    EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_STATECHANGE, link)) << "visited, and told";
    EXPECT_EQ(ReadFacts(link).defaultAction, "Jump");
}
} // namespace
