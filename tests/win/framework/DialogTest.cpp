/*
 * Checks how the layer's dialogs start, take input, end and choose their place, what becomes of
 * exceptions, and how messages travel between controls, dialog and application. DoModal blocks, so
 * a modal test first hands ModalSteps a list of lambdas; each returns false until its condition
 * holds, then acts, and the last one brings about the dialog's end. What the steps saw is kept in
 * locals and compared after DoModal returns. The other tests send messages straight to a modeless
 * dialog, and g_routeLog, which outlives each test, records the order in which handlers ran.
 */
#include "TestDialog.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using pp::test::CenterOf;
using pp::test::FindThreadDialog;
using pp::test::MessageBoxText;
using pp::test::ModalSteps;
using pp::test::SendKeys;

namespace
{
// A step's last act: a bare command (no control, as a menu or accelerator sends it) posted.
bool PostCommand(HWND hWnd, UINT nID)
{
    ::PostMessageA(hWnd, WM_COMMAND, nID, 0);
    // Constant, so that a step can end in "condition && PostCommand(...)" and count as done once
    // the command is posted.
    return true;
}

// The message box the dialog's handler raised, read and answered with OK; false while none is up.
bool AnswerBox(const CDialog& dlg, HWND* phWndBox, std::string* pText)
{
    *phWndBox = FindThreadDialog([&](HWND hWnd) { return hWnd != dlg.m_hWnd; });
    // The step calls this again until a dialog of this thread other than the test dialog turns up.
    // The text must be read before OK is posted, since the box is gone afterwards.
    if (*phWndBox == nullptr)
        return false;
    *pText = MessageBoxText(*phWndBox);
    return PostCommand(*phWndBox, IDOK);
}

// Counts the ID_HELP commands that travel as far as the application, which shows that routing went
// past the dialog.
class CHelpApp : public CWinApp
{
public:
    int m_nHelp = 0;

protected:
    afx_msg void OnTestHelp() { ++m_nHelp; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpApp, CWinApp)
ON_COMMAND(ID_HELP, OnTestHelp)
END_MESSAGE_MAP()

// A modeless test dialog for checks that need no modal loop.
class ModelessDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is global, so entries of an earlier test would otherwise mix with this one's. It
        // is emptied before the dialog exists, so whatever creation logs is kept.
        g_routeLog.clear();
        ASSERT_TRUE(m_dlg.Create(IDD_TEST_PLACED));
    }
    // Also runs after a test that has already destroyed the window itself.
    void TearDown() override { m_dlg.DestroyWindow(); }

    CTestDialog m_dlg;
};
} // namespace

// The window handles are copied to locals while the dialog is up, because the members are null
// once DoModal returns and could no longer show that the windows themselves are gone.
TEST(DialogModal, DoModalBindsControlsAndEndsWithThePostedCommand)
{
    CTestDialog dlg;
    HWND hWndDialog = nullptr;
    HWND hWndButton = nullptr;
    ModalSteps driver({[&]
                       {
                           if (dlg.m_hWnd == nullptr)
                               return false;
                           hWndDialog = dlg.m_hWnd;
                           hWndButton = dlg.m_btnReflect.m_hWnd;
                           return PostCommand(dlg.m_hWnd, IDOK);
                       }});
    const INT_PTR result = dlg.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dlg.m_nInitDialog);
    EXPECT_EQ(1, dlg.m_btnReflect.m_nPreSubclass);
    EXPECT_EQ(nullptr, dlg.m_hWnd) << "the window is gone when DoModal returns";
    EXPECT_EQ(nullptr, dlg.m_btnReflect.m_hWnd) << "the controls were detached with it";
    EXPECT_FALSE(::IsWindow(hWndDialog));
    EXPECT_FALSE(::IsWindow(hWndButton));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndButton)) << "nothing left in the handle map";
}

// With no template no window is made, so no window message can clear m_pMainWnd. The inner block
// ends the dialog object before the check, so the application must not be left with a pointer to a
// dead object.
TEST(DialogModal, MissingTemplateFailsAndLeavesNoMainWindowBehind)
{
    CHelpApp app;
    {
        CDialog dlg(4242);
        app.m_pMainWnd = &dlg;
        EXPECT_EQ(-1, dlg.DoModal());
    }
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

TEST(DialogModal, TemplateWithoutVisibleStyleIsShownOnceRunning)
{
    CTestDialog dlg(IDD_TEST_HIDDEN);
    BOOL bVisible = FALSE;
    ModalSteps driver({[&]
                       {
                           // Waits for visibility and not just for a handle. If the loop never
                           // showed the dialog, this step would never finish and TimedOut would
                           // report it.
                           if (dlg.m_hWnd == nullptr || !dlg.IsWindowVisible())
                               return false;
                           bVisible = TRUE;
                           return PostCommand(dlg.m_hWnd, IDOK);
                       }});
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(bVisible);
    EXPECT_FALSE(driver.TimedOut());
}

// The dialog manager sets the focus to the first tab stop when WM_INITDIALOG returns TRUE and
// leaves it alone on FALSE. The test's dialog chooses between the two by m_nInitFocusId, with 0
// for no choice of its own.
TEST(DialogModal, OnInitDialogsResultDecidesWhereTheFocusStarts)
{
    struct Case
    {
        const char* label;
        int nInitFocusId;
        int nFocusedId;
    } cases[] = {
        {"TRUE: the first tab stop", 0, IDC_TEST_BUTTON},
        {"FALSE: where OnInitDialog put it", IDCANCEL, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CTestDialog dlg;
        dlg.m_nInitFocusId = c.nInitFocusId;
        int nFocusedId = 0;
        ModalSteps driver({[&]
                           {
                               // The focus is read only when the dialog has the foreground,
                               // because start-up is still moving it before that.
                               if (dlg.m_hWnd == nullptr || ::GetForegroundWindow() != dlg.m_hWnd)
                                   return false;
                               nFocusedId = ::GetDlgCtrlID(::GetFocus());
                               return PostCommand(dlg.m_hWnd, IDOK);
                           }});
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(c.nFocusedId, nFocusedId);
    }
}

// The key goes the whole way: real input, the modal loop, the ID_HELP command and the
// application's message map. The second step posts OK only after the count has reached 1, so the
// loop does not end before the command arrives.
TEST(DialogModal, F1ReachesTheApplicationsHelpCommand)
{
    CHelpApp app;
    CTestDialog dlg;
    ModalSteps driver({
        [&]
        {
            // Simulated keys go to whatever window has the foreground, so the step holds back
            // until that is the dialog.
            if (dlg.m_hWnd == nullptr || ::GetForegroundWindow() != dlg.m_hWnd)
                return false;
            // A help command that goes nowhere must not leave the loop running.
            driver.m_hWndTarget = dlg.m_hWnd;
            SendKeys(VK_F1);
            return true;
        },
        [&] { return app.m_nHelp == 1 && PostCommand(dlg.m_hWnd, IDOK); },
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(1, app.m_nHelp);
}

// No command is posted here: IDCANCEL can come only from the dialog's own handling of the key.
TEST(DialogModal, EscapeKeyEndsWithCancel)
{
    CTestDialog dlg;
    ModalSteps driver({[&]
                       {
                           if (dlg.m_hWnd == nullptr || ::GetForegroundWindow() != dlg.m_hWnd)
                               return false;
                           SendKeys(VK_ESCAPE);
                           return true;
                       }});
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_FALSE(driver.TimedOut());
}

// The button's PreTranslateMessage keeps Esc. Were the key to go on to the dialog, it would end
// with IDCANCEL before the last step could post IDOK, so the result tells the two apart.
TEST(DialogModal, KeyKeptByTheFocusedChildNeverReachesTheDialog)
{
    CTestDialog dlg;
    dlg.m_btnReflect.m_nConsumeKey = VK_ESCAPE;
    // Looks the message up in the button's record of what its PreTranslateMessage was given.
    auto seen = [&](UINT message)
    {
        const auto& m = dlg.m_btnReflect.m_preTranslated;
        return std::find(m.begin(), m.end(), message) != m.end();
    };
    ModalSteps driver({
        [&]
        {
            if (dlg.m_hWnd == nullptr || ::GetForegroundWindow() != dlg.m_hWnd)
                return false;
            dlg.GotoDlgCtrl(&dlg.m_btnReflect);
            return true;
        },
        [&]
        {
            // The key goes to the focused window, so it must not be sent until the change of focus
            // has taken effect.
            if (CWnd::GetFocus() != &dlg.m_btnReflect)
                return false;
            // Only what this press brings counts, not a key left over from before.
            dlg.m_btnReflect.m_preTranslated.clear();
            SendKeys(VK_ESCAPE);
            return true;
        },
        [&] { return seen(WM_KEYDOWN) && seen(WM_KEYUP) && PostCommand(dlg.m_hWnd, IDOK); },
    });
    EXPECT_EQ(IDOK, dlg.DoModal()) << "Esc was kept by the button, so the dialog was not cancelled";
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(seen(WM_KEYDOWN));
}

TEST(DialogModal, ChildPreTranslateMessageSeesItsMouseMessages)
{
    CTestDialog dlg;
    ModalSteps driver({
        [&]
        {
            if (dlg.m_btnReflect.m_hWnd == nullptr || !dlg.IsWindowVisible())
                return false;
            // Moving the real cursor makes the system produce WM_MOUSEMOVE for the window under
            // it. The dialog has to be visible first, or the point would belong to another window.
            const POINT centre = CenterOf(dlg.m_btnReflect.m_hWnd);
            ::SetCursorPos(centre.x, centre.y);
            return true;
        },
        [&]
        {
            const auto& seen = dlg.m_btnReflect.m_preTranslated;
            return std::find(seen.begin(), seen.end(), WM_MOUSEMOVE) != seen.end();
        },
        [&] { return PostCommand(dlg.m_hWnd, IDOK); },
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(driver.TimedOut()) << "no WM_MOUSEMOVE reached the button's PreTranslateMessage; "
                                    << dlg.m_btnReflect.m_preTranslated.size() << " messages did";
    ::SetCursorPos(0, 0);
}

// Runs the same checks for both ways of finding an owner. When a parent is given, m_pMainWnd stays
// null, so the main window cannot stand in for it.
TEST(DialogModal, OwnerIsDisabledWhileModalAndEnabledAfter)
{
    // Without a parent of its own, the dialog is owned by the main window.
    for (const bool bViaMainWindow : {false, true})
    {
        SCOPED_TRACE(bViaMainWindow ? "main window" : "parent given");
        CHelpApp app;
        CTestDialog owner(IDD_TEST_PLACED);
        ASSERT_TRUE(owner.Create(IDD_TEST_PLACED));
        if (bViaMainWindow)
            app.m_pMainWnd = &owner;
        CTestDialog dlg(IDD_TEST_CENTRED, bViaMainWindow ? nullptr : &owner);
        // Starts as TRUE so that the check for a disabled owner fails if the step never ran.
        BOOL bOwnerEnabledDuring = TRUE;
        HWND hWndOwnerOfDialog = nullptr;
        ModalSteps driver({[&]
                           {
                               if (dlg.m_hWnd == nullptr)
                                   return false;
                               bOwnerEnabledDuring = owner.IsWindowEnabled();
                               hWndOwnerOfDialog = ::GetWindow(dlg.m_hWnd, GW_OWNER);
                               return PostCommand(dlg.m_hWnd, IDCANCEL);
                           }});
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_FALSE(bOwnerEnabledDuring);
        EXPECT_EQ(owner.m_hWnd, hWndOwnerOfDialog);
        EXPECT_TRUE(owner.IsWindowEnabled());
        // Windows does not activate a disabled window. The owner must therefore be enabled before
        // the dialog's window goes, or activation would pass to some other window.
        EXPECT_EQ(owner.m_hWnd, ::GetActiveWindow()) << "activation went back to the owner";
        owner.DestroyWindow();
    }
}

// A nested loop that takes WM_QUIT must post it again, or the outer loop would never learn of it.
// The -1 tells the caller that no command ended the dialog.
TEST(DialogModal, QuitMessageEndsTheLoopAndIsLeftForTheLoopOutside)
{
    CTestDialog dlg;
    ModalSteps driver({[&]
                       {
                           if (dlg.m_hWnd == nullptr)
                               return false;
                           ::PostQuitMessage(5);
                           return true;
                       }});
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    MSG msg{};
    // Taking the message out of the queue also keeps it from ending the modal loop of the next
    // test. The exit code 5 must have survived the reposting.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(5u, msg.wParam);
}

TEST(DialogModal, PreTranslateWalkGoesFromTheChildUpToTheDialogAndNoFurther)
{
    // This test has no fixture to empty the log, and its second step treats any entry as a sign
    // that the probe has arrived.
    g_routeLog.clear();
    CTestDialog owner(IDD_TEST_PLACED);
    ASSERT_TRUE(owner.Create(IDD_TEST_PLACED));
    CTestDialog dlg(IDD_TEST_CENTRED, &owner);
    ModalSteps driver({
        [&]
        {
            if (dlg.m_btnReflect.m_hWnd == nullptr)
                return false;
            // Posted, not sent: PreTranslateMessage sees only what the message loop takes from the
            // queue.
            dlg.m_btnReflect.PostMessage(kPreTranslateProbe);
            return true;
        },
        [&] { return !g_routeLog.empty() && PostCommand(dlg.m_hWnd, IDOK); },
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(driver.TimedOut());
    // The owner is the dialog's GetParent too: a walk that went on would reach it.
    EXPECT_EQ((std::vector<std::string>{"button:pretranslate", "dialog:pretranslate"}), g_routeLog);
    owner.DestroyWindow();
}

// EndDialog is called directly, with no command involved. 42 is an arbitrary result, and 0 must
// come back as a result like any other and not be taken for a dialog that is still running.
TEST(DialogModal, DoModalReturnsTheValueGivenToEndDialog)
{
    for (const int nResult : {42, IDCANCEL, 0})
    {
        SCOPED_TRACE(nResult);
        CTestDialog dlg;
        ModalSteps driver({[&]
                           {
                               if (dlg.m_hWnd == nullptr)
                                   return false;
                               dlg.EndDialog(nResult);
                               return true;
                           }});
        EXPECT_EQ(nResult, dlg.DoModal());
        EXPECT_FALSE(driver.TimedOut());
    }
}

// A template and whether a dialog made from it is expected to open in the middle of the work area.
struct PlacementCase
{
    const char* label;
    UINT nIDTemplate;
    bool bCentred;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the
// structure's bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.label;
}

// Runs the dialog modally and reads where it showed; false when it never showed.
bool OpensAt(CTestDialog& dlg, CRect* pRectShown)
{
    ModalSteps driver({[&]
                       {
                           if (dlg.m_hWnd == nullptr || !dlg.IsWindowVisible())
                               return false;
                           // Read while the dialog is up, in screen coordinates; after DoModal
                           // there is no window left to ask.
                           dlg.GetWindowRect(pRectShown);
                           return PostCommand(dlg.m_hWnd, IDOK);
                       }});
    // The result does not matter here. Whether the step ran to its end tells the caller if the
    // rectangle was filled in.
    dlg.DoModal();
    return !driver.TimedOut();
}

class DialogPlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(DialogPlacementTest, TemplateAtZeroOpensCentredOnTheWorkArea)
{
    const PlacementCase& c = GetParam();
    CTestDialog dlg(c.nIDTemplate);
    CRect rectShown;
    ASSERT_TRUE(OpensAt(dlg, &rectShown));

    // The primary monitor's screen without the taskbar, so its centre can differ from that of the
    // whole screen.
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const CPoint want = work.CenterPoint();
    const CPoint got = rectShown.CenterPoint();
    // One pixel of tolerance covers odd sizes. In a work area from 0 to 1920, a dialog 301 wide
    // opens at 809 and ends at 1110; its centre comes out as 959 where 960 is wanted.
    const bool bCentred = std::abs(got.x - want.x) <= 1 && std::abs(got.y - want.y) <= 1;
    // Compared both ways: the placed template has to be off centre, which shows that the layer
    // does not centre every dialog.
    EXPECT_EQ(c.bCentred, bCentred)
        << "window " << rectShown.left << "," << rectShown.top << " " << rectShown.Width() << "x"
        << rectShown.Height() << ", work area centre " << want.x << "," << want.y;
    if (!c.bCentred)
    {
        EXPECT_GT(rectShown.left, 0) << "the template's own position is kept";
    }
}

// The labels become parts of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Templates, DialogPlacementTest,
                         ::testing::Values(PlacementCase{"AtZeroNoPlacementStyle", IDD_TEST_CENTRED,
                                                         true},
                                           PlacementCase{"AtOwnPosition", IDD_TEST_PLACED, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A visible owner away from the screen's centre: the modal dialog opens on the owner, and an
// owner hanging over the work area's corner still leaves the dialog wholly inside it.
TEST(DialogModal, DialogWithAVisibleOwnerOpensCentredOnItInsideTheWorkArea)
{
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct OwnerCase
    {
        const char* label;
        CRect rectOwner;
        bool bClamped;
    };
    // The first owner is 600 by 400 and lies within the work area. The second has its centre 100
    // pixels beyond the bottom right corner, so a dialog centred on it would stick out and has to
    // be pushed back.
    const OwnerCase cases[] = {
        {"owner near the top left",
         CRect(work.left + 10, work.top + 10, work.left + 610, work.top + 410), false},
        {"owner over the bottom right corner",
         CRect(work.right - 200, work.bottom - 100, work.right + 400, work.bottom + 300), true},
    };
    for (const OwnerCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CTestDialog owner(IDD_TEST_PLACED);
        ASSERT_TRUE(owner.Create(IDD_TEST_PLACED));
        // The template brings its own position and size, so the owner is moved to the case's
        // rectangle before the dialog opens.
        owner.SetWindowPos(nullptr, c.rectOwner.left, c.rectOwner.top, c.rectOwner.Width(),
                           c.rectOwner.Height(), SWP_NOZORDER);
        ASSERT_TRUE(owner.IsWindowVisible());
        CTestDialog dlg(IDD_TEST_CENTRED, &owner);
        CRect rectShown;
        const bool bShown = OpensAt(dlg, &rectShown);
        // The owner goes before the assertion, so that a failure does not leave its window on the
        // screen for later tests.
        owner.DestroyWindow();
        ASSERT_TRUE(bShown);

        const CPoint got = rectShown.CenterPoint();
        const CPoint want = c.rectOwner.CenterPoint();
        const std::string where =
            std::to_string(rectShown.left) + "," + std::to_string(rectShown.top) + " " +
            std::to_string(rectShown.Width()) + "x" + std::to_string(rectShown.Height());
        // Pushed back just far enough, the dialog touches the work area's right and bottom edges
        // exactly. Otherwise its centre may be one pixel off the owner's because of halved odd
        // sizes.
        if (c.bClamped)
        {
            EXPECT_EQ(work.right, rectShown.right) << where;
            EXPECT_EQ(work.bottom, rectShown.bottom) << where;
        }
        else
        {
            EXPECT_LE(std::abs(got.x - want.x), 1) << where;
            EXPECT_LE(std::abs(got.y - want.y), 1) << where;
        }
    }
}

// A kind of exception for the throw button's handler and the text the report must then show.
struct ThrowCase
{
    const char* label;
    CTestDialog::ThrowKind kind;
    const char* text;
};

void PrintTo(const ThrowCase& c, std::ostream* os)
{
    *os << c.label;
}

class HandlerExceptionTest : public ::testing::TestWithParam<ThrowCase>
{
};

// An exception must not cross the system's window procedure frames, so the layer catches it,
// reports it in a message box and lets the loop go on. The second click, which does not throw,
// shows that the dialog still works after the report.
TEST_P(HandlerExceptionTest, ReportedAtTheBoundaryAndTheDialogGoesOn)
{
    const ThrowCase& c = GetParam();
    CTestDialog dlg;
    dlg.m_throwKind = c.kind;
    std::string boxText;
    HWND hWndBoxOwner = nullptr;
    HWND hWndBox = nullptr;
    HWND hWndDialog = nullptr;
    ModalSteps driver({
        [&]
        {
            if (dlg.m_btnThrow.m_hWnd == nullptr)
                return false;
            // Posted, so that the modal loop delivers the click. A sent one would run the throwing
            // handler and its message box inside this step, which could not return until the box
            // was closed.
            dlg.m_btnThrow.PostMessage(BM_CLICK);
            return true;
        },
        [&]
        {
            if (!AnswerBox(dlg, &hWndBox, &boxText))
                return false;
            // Kept for the comparison after DoModal, when dlg.m_hWnd is null again.
            hWndDialog = dlg.m_hWnd;
            hWndBoxOwner = ::GetWindow(hWndBox, GW_OWNER);
            return true;
        },
        [&]
        {
            // A message box disables its owner while it is up, so both conditions are needed
            // before the dialog can take another click.
            if (::IsWindow(hWndBox) || !dlg.IsWindowEnabled())
                return false;
            // The dialog still handles clicks: this one does not throw.
            dlg.m_bThrow = FALSE;
            dlg.m_btnThrow.PostMessage(BM_CLICK);
            return true;
        },
        [&] { return dlg.m_nThrowClicks == 2 && PostCommand(dlg.m_hWnd, IDOK); },
    });
    const INT_PTR result = dlg.DoModal();
    EXPECT_FALSE(driver.TimedOut()) << "clicks handled: " << dlg.m_nThrowClicks;
    EXPECT_EQ(c.text, boxText);
    EXPECT_EQ(hWndDialog, hWndBoxOwner) << "the report is owned by the active window";
    // The click that threw is counted as well as the one that did not.
    EXPECT_EQ(2, dlg.m_nThrowClicks);
    EXPECT_EQ(IDOK, result);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HandlerExceptionTest,
    ::testing::Values(ThrowCase{"MemoryException", CTestDialog::ThrowMemory, "Out of memory."},
                      ThrowCase{"StdBadAlloc", CTestDialog::ThrowBadAlloc, "Out of memory."},
                      ThrowCase{"ResourceException", CTestDialog::ThrowResource,
                                "A required resource was unavailable."},
                      ThrowCase{"AnyOtherException", CTestDialog::ThrowOther,
                                "An unexpected error occurred."}),
    [](const auto& info) { return std::string(info.param.label); });

// This exception comes from the loop's filtering step, before the message is dispatched, so a
// guard around the window procedure alone would not catch it.
TEST(DialogModal, ExceptionOutOfPreTranslateMessageIsReportedAndTheLoopGoesOn)
{
    CTestDialog dlg;
    // A private message number that the button does not use itself. It is posted because a sent
    // message would bypass PreTranslateMessage.
    const UINT kProbe = WM_APP + 7;
    dlg.m_btnReflect.m_nThrowOnMessage = kProbe;
    std::string boxText;
    HWND hWndBox = nullptr;
    ModalSteps driver({
        [&]
        {
            if (dlg.m_btnReflect.m_hWnd == nullptr)
                return false;
            dlg.m_btnReflect.PostMessage(kProbe);
            return true;
        },
        [&] { return AnswerBox(dlg, &hWndBox, &boxText); },
        [&] { return !::IsWindow(hWndBox) && PostCommand(dlg.m_hWnd, IDOK); },
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ("Out of memory.", boxText);
}

// Whether the button passes a reflected click on, and the log entries expected from that.
struct RouteCase
{
    const char* label;
    BOOL bPassClickOn;
    std::vector<std::string> expected;
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.label;
}

// Takes WithParamInterface because ModelessDialog already derives from Test; TestWithParam would
// bring in a second Test base.
class ReflectionOrderTest : public ModelessDialog, public ::testing::WithParamInterface<RouteCase>
{
};

// BM_CLICK makes the button notify its parent, and the dialog offers that notification to the
// button first. With passing on, the log reads "button" and then "dialog:button"; without it, only
// "button".
TEST_P(ReflectionOrderTest, ReflectedClickRunsBeforeTheDialogsHandler)
{
    const RouteCase& c = GetParam();
    m_dlg.m_btnReflect.m_bPassClickOn = c.bPassClickOn;
    m_dlg.m_btnReflect.SendMessage(BM_CLICK);
    EXPECT_EQ(c.expected, g_routeLog);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ReflectionOrderTest,
    ::testing::Values(RouteCase{"ReflectExFalsePassesOn", TRUE, {"button", "dialog:button"}},
                      RouteCase{"ReflectExTrueStops", FALSE, {"button"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The whole log is compared, so any second handler that recorded the click would fail the test.
TEST_F(ModelessDialog, ControlReflectConsumesTheNotification)
{
    m_dlg.m_lblLink.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    m_dlg.m_lblLink.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(std::vector<std::string>{"label"}, g_routeLog);
}

TEST_F(ModelessDialog, OwnerDrawnChildPaintsThroughDrawItem)
{
    m_dlg.m_btnOwnerDraw.RedrawWindow();
    // At least one, since earlier painting may have been counted too.
    EXPECT_GE(m_dlg.m_btnOwnerDraw.m_nDrawItem, 1);
    EXPECT_EQ(m_dlg.m_btnOwnerDraw.m_hWnd, m_dlg.m_btnOwnerDraw.m_hWndDrawn);
    EXPECT_EQ(0, m_dlg.m_btnReflect.m_nDrawItem) << "a plain push button draws itself";
}

// The redraw shows that the label is asked during real painting. The message is then sent by hand,
// because the brush returned while painting cannot be seen from outside.
TEST_F(ModelessDialog, ReflectedCtlColorBrushIsUsed)
{
    m_dlg.m_lblLink.RedrawWindow();
    EXPECT_GE(m_dlg.m_lblLink.m_nCtlColor, 1);
    CClientDC dc(&m_dlg.m_lblLink);
    const LRESULT brush = m_dlg.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                            reinterpret_cast<LPARAM>(m_dlg.m_lblLink.m_hWnd));
    // Stock objects have one fixed handle, so comparing handles is enough to recognise the label's
    // brush.
    EXPECT_EQ(reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_STATIC), m_dlg.m_lblLink.m_nLastCtlColor);
}

TEST_F(ModelessDialog, ReflectedCtlColorWithoutABrushLeavesTheColoursToTheDialog)
{
    // Without a brush from the label, the dialog has to fall back to its own answer. No redraw is
    // forced here, so the exact count of one belongs to the message sent below.
    m_dlg.m_lblLink.m_bGiveBrush = false;
    CClientDC dc(&m_dlg.m_lblLink);
    const LRESULT brush = m_dlg.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                            reinterpret_cast<LPARAM>(m_dlg.m_lblLink.m_hWnd));
    EXPECT_EQ(1, m_dlg.m_lblLink.m_nCtlColor) << "the label was asked first";
    // GetSysColorBrush hands out a cached system brush, which is why the handles can be compared.
    EXPECT_EQ(reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE)), brush);
}

// Uses the OK button because no member of the dialog is attached to it, so the procedure found
// here is the control's own.
TEST_F(ModelessDialog, UnsubclassPutsBackTheProcedureItFound)
{
    HWND hWnd = ::GetDlgItem(m_dlg.m_hWnd, IDOK);
    const LONG_PTR procBefore = ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(hWnd));
        EXPECT_NE(procBefore, ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
        // Messages the object has no entry for reach the button's own procedure.
        wnd.SendMessage(BM_SETSTATE, TRUE);
        // The pushed state is kept by the system's button, so reading it back proves that both
        // messages went through the layer to the original procedure.
        EXPECT_NE(0, wnd.SendMessage(BM_GETSTATE) & BST_PUSHED);
        wnd.SendMessage(BM_SETSTATE, FALSE);
        EXPECT_EQ(hWnd, wnd.UnsubclassWindow());
        EXPECT_EQ(nullptr, wnd.m_hWnd);
    }
    // Checked after wnd is gone, so neither the detaching nor the destructor may have left the
    // layer's procedure or a map entry behind.
    EXPECT_EQ(procBefore, ::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_TRUE(::IsWindow(hWnd)) << "the window outlives the object that let it go";
}

// Creating the dialog has already bound the controls once. UpdateData runs the same exchange again
// in both directions, and subclassing a second time would put the layer's procedure on top of
// itself.
TEST_F(ModelessDialog, DataExchangeSubclassesOnlyOnce)
{
    const WNDPROC procBefore =
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_dlg.m_btnReflect.m_hWnd, GWLP_WNDPROC));
    m_dlg.UpdateData(FALSE);
    m_dlg.UpdateData(TRUE);
    EXPECT_EQ(1, m_dlg.m_btnReflect.m_nPreSubclass);
    EXPECT_EQ(procBefore, reinterpret_cast<WNDPROC>(
                              ::GetWindowLongPtrA(m_dlg.m_btnReflect.m_hWnd, GWLP_WNDPROC)));
    EXPECT_EQ(&m_dlg.m_btnReflect, CWnd::FromHandlePermanent(m_dlg.m_btnReflect.m_hWnd));
}

namespace
{
// A plain window procedure has no object to keep its state in, so the procedure it replaced and
// its counter are globals.
WNDPROC g_pfnBeforeRaw = nullptr;
int g_nRawMessages = 0;

LRESULT CALLBACK RawSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_nRawMessages;
    // The saved value may be a special handle and not a callable address, so it has to go through
    // CallWindowProc.
    return ::CallWindowProcA(g_pfnBeforeRaw, hWnd, message, wParam, lParam);
}
} // namespace

TEST_F(ModelessDialog, UnsubclassUnderAnotherSubclasserKeepsTheControlWorking)
{
    HWND hWnd = m_dlg.m_btnThrow.m_hWnd;
    // From here the chain is RawSubclassProc, then the layer, then the button's own procedure.
    g_pfnBeforeRaw = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RawSubclassProc)));
    // The layer's procedure is no longer the outermost one. Putting the original back now would
    // cut RawSubclassProc out, so the layer has to stay in the chain and pass messages through
    // without an object.
    EXPECT_EQ(hWnd, m_dlg.m_btnThrow.UnsubclassWindow());

    ::SendMessageA(hWnd, BM_SETSTATE, TRUE, 0);
    EXPECT_NE(0u, ::SendMessageA(hWnd, BM_GETSTATE, 0, 0) & BST_PUSHED)
        << "the button's own procedure still answers";
    // The other subclasser was not removed from the chain by the detaching.
    EXPECT_GT(g_nRawMessages, 0);
    ::SendMessageA(hWnd, BM_SETSTATE, FALSE, 0);

    // Attached again, the chain that still ends in the layer reaches the new object.
    CRecordingButton again;
    ASSERT_TRUE(again.SubclassWindow(hWnd));
    // The dialog's handler must only count this click; throwing would raise a message box with
    // nobody to answer it.
    m_dlg.m_bThrow = FALSE;
    ::SendMessageA(hWnd, BM_CLICK, 0, 0);
    EXPECT_EQ(std::vector<std::string>{"button"}, g_routeLog);
    EXPECT_EQ(1, m_dlg.m_nThrowClicks) << "and the dialog after it";
    // The window lives until TearDown, longer than this local object, so the object must let go of
    // it first.
    again.UnsubclassWindow();
}

// Handles with an attached object give that object back; others get a temporary wrapper that is
// not in the permanent map. The wrapper must stay the same between calls, so that code holding the
// pointer can go on using it.
TEST_F(ModelessDialog, FromHandleGivesPermanentObjectsAndStableTemporaries)
{
    EXPECT_EQ(&m_dlg.m_lblLink, m_dlg.GetDlgItem(IDC_TEST_LABEL));
    HWND hWndOk = ::GetDlgItem(m_dlg.m_hWnd, IDOK);
    CWnd* pTemp = CWnd::FromHandle(hWndOk);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hWndOk, pTemp->m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndOk));
    EXPECT_EQ(pTemp, m_dlg.GetDlgItem(IDOK)) << "one wrapper per handle while it lives";
    // A message in between does not take the wrapper away from code outside any message.
    m_dlg.SendMessage(WM_NULL);
    // Reads through the old pointer on purpose: the wrapper must still carry its handle after a
    // message has been handled in between.
    EXPECT_EQ(hWndOk, pTemp->m_hWnd);
}

TEST_F(ModelessDialog, ChildOwnerIsItsParentUnlessSet)
{
    EXPECT_EQ(&m_dlg, m_dlg.m_btnReflect.GetOwner());
    // A sibling is given as owner, so the answer cannot be mistaken for the parent found by
    // default.
    m_dlg.m_btnReflect.SetOwner(&m_dlg.m_lblLink);
    EXPECT_EQ(&m_dlg.m_lblLink, m_dlg.m_btnReflect.GetOwner());
}

// The dialog leaves ID_HELP unhandled, so the command goes on to the application's map. The window
// is destroyed while app still exists, which allows the check that the application's pointer was
// cleared with it.
TEST_F(ModelessDialog, UnhandledCommandsReachTheApplicationAndMainWindowIsCleared)
{
    CHelpApp app;
    app.m_pMainWnd = &m_dlg;
    m_dlg.SendMessage(WM_COMMAND, ID_HELP);
    EXPECT_EQ(1, app.m_nHelp);
    EXPECT_EQ(&m_dlg, AfxGetMainWnd());
    m_dlg.DestroyWindow();
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}
