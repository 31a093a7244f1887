// The controls' accessible objects in this process: check mode, which the demo
// does not use, and the objects' lifetime, which the counts of this process show.
#include "AccessTestIds.h"
#include <pathpicker/controls/image_button/CImageButton.h>
#include <pathpicker/controls/link_label/CLinkLabel.h>
#include "tests/win/support/ApartmentCountSpy.h"
#include "tests/win/support/AccessibleReader.h"
#include "tests/win/support/ModelessDialog.h"
#include "tests/win/support/ObjectCounts.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

using namespace pp::test;

namespace
{
class CAccessTestDlg : public CDialog
{
public:
    CAccessTestDlg() : CDialog(IDD_ACCESS_TEST) {}

    CImageButton m_check;
    CImageButton m_push;
    CLinkLabel m_link;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_ACCESS_CHECK, m_check);
        DDX_Control(pDX, IDC_ACCESS_PUSH, m_push);
        DDX_Control(pDX, IDC_ACCESS_LINK, m_link);
    }
};

class AccessibleObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        ASSERT_TRUE(OpenModeless(m_dlg, IDD_ACCESS_TEST));
        m_dlg.m_link.SetLinkUrl(_T("http://www.velbrook.example/"));
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd())
            m_dlg.DestroyWindow();
        CoUninitialize();
    }

    CAccessTestDlg m_dlg;
};

TEST_F(AccessibleObject, CheckModeButtonReadsAndTogglesAsACheckButton)
{
    HWND check = m_dlg.m_check.GetSafeHwnd();
    AccessibleFacts f = ReadFacts(check);
    ASSERT_TRUE(f.found);
    EXPECT_EQ(f.role, ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(f.name, "Mute");
    EXPECT_EQ(f.shortcut, "Alt+M");
    EXPECT_EQ(f.defaultAction, "Check");
    EXPECT_EQ(f.state & STATE_SYSTEM_CHECKED, 0);

    // The action is posted: it happens in the message loop, not in the call.
    ASSERT_EQ(DoDefaultAction(check), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return m_dlg.m_check.GetChecked() != FALSE; }, 15000));
    f = ReadFacts(check);
    EXPECT_EQ(StateNames(f.state & STATE_SYSTEM_CHECKED), "checked");
    EXPECT_EQ(f.state & STATE_SYSTEM_PRESSED, 0) << "checked is not pressed";
    EXPECT_EQ(f.defaultAction, "Uncheck");

    m_dlg.m_check.SetChecked(FALSE);
    f = ReadFacts(check);
    EXPECT_EQ(f.state & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(f.defaultAction, "Check");

    m_dlg.m_check.EnableWindow(FALSE);
    EXPECT_TRUE(FAILED(DoDefaultAction(check))) << "an unavailable button is not pressed";
    PumpFor(100);
    EXPECT_FALSE(m_dlg.m_check.GetChecked());

    // A push button's and a link's names in this dialog: the doubled ampersand is one.
    EXPECT_EQ(ReadFacts(m_dlg.m_push.GetSafeHwnd()).role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(ReadFacts(m_dlg.m_push.GetSafeHwnd()).shortcut, "Alt+Y");
    EXPECT_EQ(ReadFacts(m_dlg.m_link.GetSafeHwnd()).name, "Tom & Jerry");
}

// What the demo cannot show from outside: the setters that change what a screen reader reads.
TEST_F(AccessibleObject, SettersRaiseTheEventsOfWhatTheyChange)
{
    WinEventLog events(GetCurrentProcessId());
    ASSERT_TRUE(events.Hooked());
    HWND link = m_dlg.m_link.GetSafeHwnd();
    HWND check = m_dlg.m_check.GetSafeHwnd();

    m_dlg.m_link.SetLinkUrl(_T("mailto:maker@velbrook.example"));
    EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_VALUECHANGE, link)) << "a new target";
    EXPECT_EQ(ReadFacts(link).value, "mailto:maker@velbrook.example");

    m_dlg.m_link.MarkVisited(TRUE);
    EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_STATECHANGE, link)) << "visited";
    EXPECT_EQ(StateNames(ReadFacts(link).state & STATE_SYSTEM_TRAVERSED), "traversed");

    m_dlg.m_link.SetWindowText(_T("Velbrook"));
    EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_NAMECHANGE, link)) << "a new caption";

    m_dlg.m_check.SetChecked(TRUE);
    EXPECT_TRUE(WinEventLog::WaitFor(EVENT_OBJECT_STATECHANGE, check)) << "checked";
    const int checkedEvents = WinEventLog::Count(EVENT_OBJECT_STATECHANGE, check);
    m_dlg.m_check.SetChecked(TRUE);
    PumpFor(100);
    EXPECT_EQ(WinEventLog::Count(EVENT_OBJECT_STATECHANGE, check), checkedEvents)
        << "no change, no event";
}

int ProcessHandleCount()
{
    DWORD n = 0;
    return GetProcessHandleCount(GetCurrentProcess(), &n) ? static_cast<int>(n) : -1;
}

// One object per control, handed out again and again: a thousand requests
// and releases leave its references, the handles and the GDI objects as they were.
TEST_F(AccessibleObject, AThousandRequestsAndReleasesLeaveTheCountsFlat)
{
    for (HWND hwnd : {m_dlg.m_push.GetSafeHwnd(), m_dlg.m_link.GetSafeHwnd()})
    {
        SCOPED_TRACE(ClassName(hwnd));
        IAccessible* held = ClientObjectOf(hwnd);
        ASSERT_NE(held, nullptr);
        const ULONG refsBefore = held->AddRef();
        held->Release();
        const int handlesBefore = ProcessHandleCount();
        const int gdiBefore = GdiObjectCount();
        const int windowsBefore = ThreadWindowCount();

        for (int round = 0; round < 1000; ++round)
        {
            IAccessible* acc = ClientObjectOf(hwnd);
            ASSERT_NE(acc, nullptr) << "round " << round;
            acc->Release();
        }

        EXPECT_EQ(held->AddRef(), refsBefore) << "references left behind";
        held->Release();
        EXPECT_EQ(ProcessHandleCount(), handlesBefore);
        EXPECT_EQ(GdiObjectCount(), gdiBefore);
        EXPECT_EQ(ThreadWindowCount(), windowsBefore);
        held->Release();
    }
}

TEST_F(AccessibleObject, AnObjectHeldPastItsWindowAnswersNoMore)
{
    IAccessible* button = ClientObjectOf(m_dlg.m_push.GetSafeHwnd());
    IAccessible* link = ClientObjectOf(m_dlg.m_link.GetSafeHwnd());
    ASSERT_NE(button, nullptr);
    ASSERT_NE(link, nullptr);
    m_dlg.DestroyWindow();
    for (IAccessible* acc : {button, link})
    {
        const VARIANT self = Self();
        VARIANT role;
        VariantInit(&role);
        EXPECT_EQ(acc->get_accRole(self, &role), RPC_E_DISCONNECTED);
        EXPECT_EQ(acc->accDoDefaultAction(self), RPC_E_DISCONNECTED);
        // Only this reference is left: the control has let go of its own.
        EXPECT_EQ(acc->AddRef(), 2u);
        acc->Release();
        EXPECT_EQ(acc->Release(), 0u);
    }
}
using pp::test::ApartmentCountSpy;

bool ThreadHasCom()
{
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(hr))
        CoUninitialize();
    return hr == S_FALSE;
}

// Asks the control for its object as a screen reader would, and reads the role through the
// answer after the message has returned.
LONG RoleThroughAnswer(HWND hwnd)
{
    const LRESULT result = SendMessage(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    if (result <= 0)
        return -1;
    IAccessible* acc = nullptr;
    if (FAILED(ObjectFromLresult(result, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&acc))))
        return -2;
    const VARIANT self = Self();
    VARIANT role;
    VariantInit(&role);
    const HRESULT hr = acc->get_accRole(self, &role);
    acc->Release();
    return SUCCEEDED(hr) && role.vt == VT_I4 ? role.lVal : -3;
}

// Each object answering on a thread holds one apartment reference from its first answer until
// its window goes; a thread with its own COM keeps exactly what it had.
TEST(AccessibleObjectApartment, EachObjectHoldsOneReferenceFromItsFirstAnswerUntilItsWindowGoes)
{
    struct Case
    {
        const char* label;
        bool testHasCom;
        DWORD model;
        DWORD heldByObjects;
        DWORD refsAfter;
    };
    const Case cases[] = {
        {"no COM", false, COINIT_APARTMENTTHREADED, 2, 0},
        {"single-threaded", true, COINIT_APARTMENTTHREADED, 2, 1},
        {"multithreaded", true, COINIT_MULTITHREADED, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ASSERT_FALSE(ThreadHasCom());
        ApartmentCountSpy spy;
        ULARGE_INTEGER cookie{};
        ASSERT_EQ(CoRegisterInitializeSpy(&spy, &cookie), S_OK);
        if (c.testHasCom)
        {
            ASSERT_EQ(CoInitializeEx(nullptr, c.model), S_OK);
        }
        {
            CAccessTestDlg dlg;
            ASSERT_TRUE(OpenModeless(dlg, IDD_ACCESS_TEST));
            // Wine takes one reference of its own when the thread's first window opens and
            // lets it go with the last one: the objects' are counted from here.
            const DWORD opened = spy.RefsNow(c.model);

            HWND push = dlg.m_push.GetSafeHwnd();
            HWND link = dlg.m_link.GetSafeHwnd();
            EXPECT_EQ(RoleThroughAnswer(push), ROLE_SYSTEM_PUSHBUTTON);
            EXPECT_EQ(RoleThroughAnswer(push), ROLE_SYSTEM_PUSHBUTTON) << "asked again";
            EXPECT_EQ(RoleThroughAnswer(link), ROLE_SYSTEM_LINK);
            EXPECT_EQ(spy.RefsNow(c.model) - opened, c.heldByObjects);

            dlg.DestroyWindow();
            EXPECT_EQ(spy.RefsNow(c.model), c.refsAfter) << "after the window went";
        }
        if (c.testHasCom)
            CoUninitialize();
        CoRevokeInitializeSpy(cookie);
        EXPECT_FALSE(ThreadHasCom()) << "COM left initialised";
    }
}
} // namespace
