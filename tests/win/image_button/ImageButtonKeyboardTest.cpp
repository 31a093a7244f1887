// Keyboard use of image buttons in a dialog, with real key input: the focus
// moved by Tab and shown, Space, Enter and Alt+letter pressing the buttons.
#include "ButtonHarness.h"
#include "ImageButtonTestIds.h"
#include "tests/win/support/AccessibleReader.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <vector>

using namespace imgbtn_test;
using pp::test::PressKey;
using pp::test::PumpFor;

namespace
{
// Idle and hot share these colours, so a pointer over a button does not change the pixels that the
// tests count.
constexpr COLORREF kFace = RGB(200, 0, 0);
constexpr COLORREF kText = RGB(0, 90, 0);

// A modeless dialog driven by real input. Open must succeed before Press or ClickWithMouse is
// used, since both act on the live window. It logs clicks and ignores OK and Cancel, so one
// instance can take a whole series of keys.
class KeysDialog : public CDialog
{
public:
    KeysDialog() : CDialog(IDD_KEYS_TEST, nullptr) {}
    ~KeysDialog() override
    {
        // Destroys the window while the button members still exist. The check covers a dialog that
        // was not opened.
        if (GetSafeHwnd())
            DestroyWindow();
    }

    BOOL Open()
    {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        if (!Create(IDD_KEYS_TEST, nullptr))
            return FALSE;
        // The colours are set after Create, because the exchange during dialog initialisation is
        // what binds the members to their controls.
        for (int id : kIds)
        {
            Button(id).SetIdleColors(kFace, kText, FALSE);
            Button(id).SetHotColors(kFace, kText, FALSE);
        }
        ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_hWnd);
        UpdateWindow();
        PumpFor(100, m_hWnd);
        // Sent input goes to the foreground window, so without that place the tests would type
        // into something else.
        return ::GetForegroundWindow() == m_hWnd;
    }

    // The dialog's keyboard handling runs where its modal loop would run it.
    void Press(WORD vk, bool withAlt = false)
    {
        PressKey(vk, withAlt, m_hWnd);
        PumpFor(100, m_hWnd);
    }

    void ClickWithMouse(int id)
    {
        RECT r;
        ::GetWindowRect(Button(id).m_hWnd, &r);
        ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PumpFor(50, m_hWnd);
        // Press and release are sent apart, with messages pumped after each, so the button handles
        // the press before the release arrives.
        for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
        {
            INPUT input{};
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = flags;
            ::SendInput(1, &input, sizeof input);
            PumpFor(50, m_hWnd);
        }
        // Off the dialog again, so no button stays lit.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        PumpFor(100, m_hWnd);
    }

    ProbeButton& Button(int id)
    {
        switch (id)
        {
        case IDC_KEY_ALPHA:
            return m_btnAlpha;
        case IDC_KEY_BETA:
            return m_btnBeta;
        case IDC_KEY_GAMMA:
            return m_btnGamma;
        case IDC_KEY_CHECK:
            return m_btnCheck;
        // IDOK ends up here, and so would an id that is not listed.
        default:
            return m_btnClose;
        }
    }

    // In tab order, starting with the button that has the focus when the dialog opens.
    static constexpr int kIds[] = {IDC_KEY_ALPHA, IDC_KEY_BETA, IDC_KEY_GAMMA, IDOK, IDC_KEY_CHECK};
    // Every BN_CLICKED the dialog receives, IDOK included.
    std::vector<int> m_clicks;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // DDX_Control subclasses the dialog's existing control on the first exchange; until then
        // Button(id) has no window handle.
        DDX_Control(pDX, IDC_KEY_ALPHA, m_btnAlpha);
        DDX_Control(pDX, IDC_KEY_BETA, m_btnBeta);
        DDX_Control(pDX, IDC_KEY_GAMMA, m_btnGamma);
        DDX_Control(pDX, IDOK, m_btnClose);
        DDX_Control(pDX, IDC_KEY_CHECK, m_btnCheck);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // BN_CLICKED is 0, so this also catches the WM_COMMAND that the dialog manager sends for
        // Enter, which has 0 in the high word. The click is logged before the base class handles
        // it.
        if (HIWORD(wParam) == BN_CLICKED)
            m_clicks.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }

    // The dialog stays for the next key.
    void OnOK() override {}
    // Keeps Escape from closing the dialog, as the empty OnOK does for Close and Enter.
    void OnCancel() override {}

private:
    ProbeButton m_btnAlpha;
    ProbeButton m_btnBeta;
    ProbeButton m_btnGamma;
    ProbeButton m_btnClose;
    ProbeButton m_btnCheck;
};

// Pixels of the focus mark's ring (three pixels inside the edge) that are not
// the face, as the button paints itself for the system (WM_PRINTCLIENT).
int MarkPixels(ProbeButton& b)
{
    const RECT client = ClientRectOf(b.m_hWnd);
    // The magenta ground differs from the face, so pixels the button leaves unpainted count as
    // marked instead of passing unnoticed.
    Canvas canvas(client.right, client.bottom, RGB(255, 0, 255));
    b.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    RECT ring = client;
    ::InflateRect(&ring, -3, -3);
    RECT inside = ring;
    ::InflateRect(&inside, -1, -1);
    // Area of the one pixel wide ring. A client area of 100 by 30 gives a ring rectangle of 94 by
    // 24 and an inside of 92 by 22: 2256 - 2024 = 232 pixels.
    const int ringSize = (ring.right - ring.left) * (ring.bottom - ring.top) -
                         (inside.right - inside.left) * (inside.bottom - inside.top);
    // The face pixels on the ring are those in the outer rectangle less those in the inner one. If
    // all 232 are face the result is 0; if a dotted mark covers half of them it is 116.
    return ringSize - (canvas.Count(ring, kFace) - canvas.Count(inside, kFace));
}

// Keeps just the two push button bits of the dialog code. The dialog manager uses them to find and
// move the default button; 0 means the control is no push button.
DWORD PushCode(CWnd& w)
{
    return static_cast<DWORD>(w.SendMessage(WM_GETDLGCODE)) &
           (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

class ImageButtonKeys : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Open()) << "no foreground test dialog"; }

    KeysDialog m_dlg;
};

TEST_F(ImageButtonKeys, TabMovesTheFocusAndOnlyTheFocusedButtonShowsAMark)
{
    // Six stops for five buttons: the last Tab must wrap from the check box back to the first.
    // Step 0 presses nothing and checks the initial focus.
    const int order[] = {IDC_KEY_ALPHA, IDC_KEY_BETA,  IDC_KEY_GAMMA,
                         IDOK,          IDC_KEY_CHECK, IDC_KEY_ALPHA};
    for (std::size_t step = 0; step < std::size(order); ++step)
    {
        if (step > 0)
            m_dlg.Press(VK_TAB);
        SCOPED_TRACE(testing::Message() << "after " << step << " Tab presses");
        ASSERT_EQ(::GetFocus(), m_dlg.Button(order[step]).m_hWnd) << "focus on " << order[step];
        for (int id : KeysDialog::kIds)
        {
            const int mark = MarkPixels(m_dlg.Button(id));
            if (id == order[step])
            {
                EXPECT_GT(mark, 20) << "the focused button " << id << " shows a dotted mark";
            }
            else
            {
                EXPECT_EQ(mark, 0) << "button " << id << " shows no mark";
            }
        }
    }
    EXPECT_TRUE(m_dlg.m_clicks.empty()) << "Tab pressed nothing";
}

TEST_F(ImageButtonKeys, TheMarkFollowsTheKeyboardCuesTheSystemReports)
{
    // Hide the cues as the system does for mouse use, then use the mouse; the
    // button marks its focus exactly when its window says the cues show. Wine
    // keeps them shown whatever it is sent, so there the mark stays.
    m_dlg.SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    PumpFor(50, m_dlg.m_hWnd);
    m_dlg.ClickWithMouse(IDC_KEY_BETA);
    ProbeButton& beta = m_dlg.Button(IDC_KEY_BETA);
    ASSERT_EQ(::GetFocus(), beta.m_hWnd);
    // The expectation follows what the window reports instead of assuming that the request to hide
    // the cues took effect, so the test holds on systems that keep them shown.
    const bool hidden = (beta.SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) != 0;
    EXPECT_EQ(MarkPixels(beta) > 0, !hidden) << "cues hidden " << hidden;

    // Keyboard navigation makes the dialog manager show the cues again, so from here the mark is
    // required whatever the state was before.
    m_dlg.Press(VK_TAB);
    ProbeButton& gamma = m_dlg.Button(IDC_KEY_GAMMA);
    ASSERT_EQ(::GetFocus(), gamma.m_hWnd);
    EXPECT_EQ(gamma.SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS, 0) << "Tab shows the cues";
    EXPECT_GT(MarkPixels(gamma), 0) << "and the keyboard user sees the focus";
}

TEST_F(ImageButtonKeys, SetStyleKeepsOwnerDrawAndTheDefaultFollowsIt)
{
    ProbeButton& beta = m_dlg.Button(IDC_KEY_BETA);
    // A plain button would take the type bits from BM_SETSTYLE and lose BS_OWNERDRAW, and with it
    // its own painting. Here the type must stay owner-draw, while the dialog code records whether
    // the button was made the default.
    const struct
    {
        const char* label;
        WPARAM style;
        DWORD code;
    } cases[] = {
        {"made the default", BS_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON},
        {"asked for a check box", BS_CHECKBOX, DLGC_UNDEFPUSHBUTTON},
        {"made the default with flags", BS_DEFPUSHBUTTON | BS_MULTILINE, DLGC_DEFPUSHBUTTON},
        {"made a plain push button again", BS_PUSHBUTTON, DLGC_UNDEFPUSHBUTTON},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        beta.SendMessage(BM_SETSTYLE, c.style, TRUE);
        EXPECT_EQ(beta.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        EXPECT_EQ(PushCode(beta), c.code);
        EXPECT_FALSE(beta.m_bCheckMode) << "the mode is set once, at subclassing";
        EXPECT_EQ(beta.m_bDefaultLook, FALSE) << "and so is the look";
        const RECT client = ClientRectOf(beta.m_hWnd);
        Canvas canvas(client.right, client.bottom, RGB(255, 0, 255));
        beta.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
        // Row 5 lies inside the focus ring, which is at row 3. If the button had stopped painting,
        // the magenta ground or a system face would show here.
        EXPECT_EQ(Hex(canvas.At(client.right / 2, 5)), Hex(kFace)) << "still painted by the button";
    }

    // The dialog manager's own BM_SETSTYLE messages.
    ProbeButton& gamma = m_dlg.Button(IDC_KEY_GAMMA);
    // SetDefID makes the dialog manager ask the buttons for their dialog codes and send
    // BM_SETSTYLE to the old and the new default. Naming gamma and then beta checks both gaining
    // and giving up the default.
    m_dlg.SetDefID(IDC_KEY_GAMMA);
    EXPECT_EQ(gamma.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(PushCode(gamma), static_cast<DWORD>(DLGC_DEFPUSHBUTTON));
    m_dlg.SetDefID(IDC_KEY_BETA);
    EXPECT_EQ(PushCode(beta), static_cast<DWORD>(DLGC_DEFPUSHBUTTON));
    EXPECT_EQ(PushCode(gamma), static_cast<DWORD>(DLGC_UNDEFPUSHBUTTON))
        << "the old default gave it up";
    for (ProbeButton* b : {&beta, &gamma})
        EXPECT_EQ(b->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    // Alpha has kept the focus since the dialog opened and was not sent a style by this test, so
    // its answer comes from the focus alone.
    EXPECT_EQ(PushCode(m_dlg.Button(IDC_KEY_ALPHA)), static_cast<DWORD>(DLGC_DEFPUSHBUTTON))
        << "the focused push button answers as the default";
    EXPECT_EQ(PushCode(m_dlg.Button(IDC_KEY_CHECK)), 0u) << "a check box is no push button";
}

// A dialog of its own for each way the focus arrives.
TEST(ImageButtonFocusedPress, SpaceAndEnterPressTheFocusedButtonNotClose)
{
    const struct
    {
        const char* label;
        std::vector<WORD> keys;
        // 0 means no mouse click; the focus then comes from the keys, or from the start if there
        // are none.
        int clickId;
        int focused;
    } cases[] = {
        {"focus given at start", {}, 0, IDC_KEY_ALPHA},
        {"focus moved by Tab", {VK_TAB}, 0, IDC_KEY_BETA},
        {"focus moved by Tab twice", {VK_TAB, VK_TAB}, 0, IDC_KEY_GAMMA},
        {"focus moved by a mouse click", {}, IDC_KEY_GAMMA, IDC_KEY_GAMMA},
        {"Close focused by Tab", {VK_TAB, VK_TAB, VK_TAB}, 0, IDOK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        KeysDialog dlg;
        ASSERT_TRUE(dlg.Open());
        for (WORD vk : c.keys)
            dlg.Press(vk);
        if (c.clickId)
            dlg.ClickWithMouse(c.clickId);
        ASSERT_EQ(::GetFocus(), dlg.Button(c.focused).m_hWnd);
        // The mouse click that moved the focus was logged as well, and would spoil the exact
        // comparisons below.
        dlg.m_clicks.clear();

        dlg.Press(VK_SPACE);
        EXPECT_EQ(dlg.m_clicks, std::vector<int>{c.focused}) << "Space";
        // The log is not cleared after Space, so Enter must add a second entry with the same id.
        // For Close this works because the empty OnOK leaves the dialog open.
        dlg.Press(VK_RETURN);
        EXPECT_EQ(dlg.m_clicks, (std::vector<int>{c.focused, c.focused})) << "Enter";
        EXPECT_EQ(dlg.Button(c.focused).GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    }
}

TEST_F(ImageButtonKeys, AltLetterPressesItsButtonAndFocusesIt)
{
    const struct
    {
        char letter;
        // The order makes the focus move in each case: it starts on Alpha, so A comes only after B
        // and G. An upper-case letter is also its own virtual-key code.
        int id;
    } cases[] = {{'B', IDC_KEY_BETA}, {'G', IDC_KEY_GAMMA}, {'A', IDC_KEY_ALPHA}, {'C', IDOK}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Alt+" << c.letter);
        m_dlg.m_clicks.clear();
        m_dlg.Press(c.letter, true);
        EXPECT_EQ(m_dlg.m_clicks, std::vector<int>{c.id});
        EXPECT_EQ(::GetFocus(), m_dlg.Button(c.id).m_hWnd);
    }
}

TEST_F(ImageButtonKeys, CheckBoxTogglesWithSpaceAndLeavesEnterToTheDialog)
{
    ProbeButton& check = m_dlg.Button(IDC_KEY_CHECK);
    // Alpha to beta, gamma, Close and then the check box.
    for (int i = 0; i < 4; ++i)
        m_dlg.Press(VK_TAB);
    ASSERT_EQ(::GetFocus(), check.m_hWnd);
    m_dlg.m_clicks.clear();
    m_dlg.Press(VK_SPACE);
    EXPECT_EQ(m_dlg.m_clicks, std::vector<int>{IDC_KEY_CHECK});
    EXPECT_TRUE(check.GetChecked());
    m_dlg.Press(VK_RETURN);
    // Space logged the check box and Enter adds IDOK. The check box reports no push button code,
    // so the dialog manager presses the default button instead, and the check state stays as Space
    // left it.
    EXPECT_EQ(m_dlg.m_clicks, (std::vector<int>{IDC_KEY_CHECK, IDOK}))
        << "Enter on a check box goes to the dialog's default id";
    EXPECT_TRUE(check.GetChecked());
}
} // namespace

TEST_F(ImageButtonKeys, AScreenReaderReadsAsDefaultTheButtonEnterPresses)
{
    // Close is IDOK in a plain push style, as in the demo: Enter presses it while the focus is
    // on no push button; a focused push button is the one Enter presses instead.
    const struct
    {
        const char* label;
        int focus;
        int defaultId;
    } steps[] = {
        {"focus on a push button: that one", IDC_KEY_ALPHA, IDC_KEY_ALPHA},
        {"Tab to the next", IDC_KEY_BETA, IDC_KEY_BETA},
        {"focus on the check box: the dialog's Close", IDC_KEY_CHECK, IDOK},
        {"focus on Close itself", IDOK, IDOK},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.label);
        // Tabs as often as needed, wrapping round the dialog: from the check box back to Close
        // takes four presses. The assertion in the loop ends the test if Tab stops moving the
        // focus, which would otherwise loop forever.
        while (::GetFocus() != m_dlg.Button(step.focus).m_hWnd)
        {
            const HWND before = ::GetFocus();
            m_dlg.Press(VK_TAB);
            ASSERT_NE(::GetFocus(), before) << "Tab moves the focus";
        }
        for (int id : KeysDialog::kIds)
        {
            const pp::test::AccessibleFacts f = pp::test::ReadFacts(m_dlg.Button(id).m_hWnd);
            ASSERT_TRUE(f.found);
            // Checked for all five buttons, so a second button that still reads as default fails
            // as surely as a missing one.
            EXPECT_EQ((f.state & STATE_SYSTEM_DEFAULT) != 0, id == step.defaultId)
                << "button " << id << ": " << pp::test::StateNames(f.state);
        }
    }
    // The steps ended with the focus on Close and Tab logs no clicks, so this Enter must be the
    // only entry.
    m_dlg.Press(VK_RETURN);
    EXPECT_EQ(m_dlg.m_clicks, std::vector<int>{IDOK}) << "Enter pressed the one read as default";

    // The focus taken by a click on the check box straight from a push button.
    m_dlg.Press(VK_TAB);
    ASSERT_EQ(::GetFocus(), m_dlg.Button(IDC_KEY_CHECK).m_hWnd);
    m_dlg.Press(VK_TAB);
    ASSERT_EQ(::GetFocus(), m_dlg.Button(IDC_KEY_ALPHA).m_hWnd);
    // The focus goes from Alpha to the check box without passing Close, so Alpha must give up the
    // default and Close must take it back with no Tab in between.
    m_dlg.ClickWithMouse(IDC_KEY_CHECK);
    ASSERT_EQ(::GetFocus(), m_dlg.Button(IDC_KEY_CHECK).m_hWnd);
    for (int id : KeysDialog::kIds)
        EXPECT_EQ((pp::test::ReadFacts(m_dlg.Button(id).m_hWnd).state & STATE_SYSTEM_DEFAULT) != 0,
                  id == IDOK)
            << "clicked: button " << id;
}
