/*
 * Drives an image button with mouse, focus and click messages, and once with the real pointer,
 * then checks its hover flag, the mouse capture and the clicks the dialog records. The fixture
 * opens a dialog for each test and lights buttons through a shared helper. The link tests register
 * a temporary URL scheme whose handler writes its argument to a file, and poll that file. The
 * repeat tests hold the button down while the dialog's click callback decides when and how the
 * press ends.
 */
#include "ButtonHarness.h"
#include "ImageButtonTestIds.h"

#include "tests/win/support/WindowDriver.h"
#include "tests/win/support/TestText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace imgbtn_test;

namespace
{
LPARAM ClientPoint(int x, int y)
{
    return MAKELPARAM(x, y);
}

LPARAM Centre(HWND hwnd)
{
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    const RECT r = ClientRectOf(hwnd);
    return ClientPoint(r.right / 2, r.bottom / 2);
}

// A point of the dialog's own client area, in the button's client coordinates
// (every button sits 10 dialog units from the dialog's edges).
LPARAM BesideButton(HWND)
{
    // The casts keep the low 16 bits, so -4 travels as 0xFFFC and becomes -4 again when each half
    // is read as a signed number.
    return MAKELPARAM(static_cast<WORD>(-4), static_cast<WORD>(-4));
}

class ImageButtonInput : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Open()); }
    void TearDown() override
    {
        ::ReleaseCapture();
        // The callback may refer to locals of a test that has ended, so it is cleared before the
        // dialog goes.
        m_dlg.m_onClick = nullptr;
    }

    // Lights the button with a plain move and checks that it took the capture. The button must
    // have the flat look. A failed assertion here leaves only this helper; the calling test goes
    // on.
    void Light(ProbeButton& b)
    {
        b.SendMessage(WM_MOUSEMOVE, 0, Centre(b.m_hWnd));
        ASSERT_TRUE(b.m_bHover) << "a move over the flat button must light it";
        ASSERT_EQ(::GetCapture(), b.m_hWnd);
    }

    // Counts the clicks the dialog has recorded for one button since the list was last cleared.
    int ClicksOf(int id) const
    {
        int n = 0;
        for (const auto& c : m_dlg.m_clicks)
            n += c.id == id ? 1 : 0;
        return n;
    }

    TestDialog m_dlg;
};

TEST_F(ImageButtonInput, SubclassingMakesOwnerDrawAndReadsModesFromStyle)
{
    const struct
    {
        int id;
        BOOL defaultLook;
        BOOL checkMode;
    } cases[] = {
        {IDC_PLAIN, FALSE, FALSE},
        {IDC_CHECK, TRUE, TRUE}, // BS_AUTOCHECKBOX (3) has both bits
        {IDC_DEFAULT, TRUE, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "button " << c.id);
        ProbeButton& b = m_dlg.Button(c.id);
        // The low four bits hold the button type. Owner-draw replaces the type given in the
        // resource, so the modes checked next can only come from the style as it was before.
        EXPECT_EQ(::GetWindowLongA(b.m_hWnd, GWL_STYLE) & 0x0F, BS_OWNERDRAW);
        EXPECT_EQ(b.m_bDefaultLook, c.defaultLook);
        EXPECT_EQ(b.m_bCheckMode, c.checkMode);
    }
}

TEST_F(ImageButtonInput, HoverFollowsMovesAndTheLeftButton)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    Light(b);

    b.SendMessage(WM_MOUSEMOVE, 0, Centre(b.m_hWnd));
    EXPECT_TRUE(b.m_bHover) << "a further move over the button keeps it lit";
    EXPECT_EQ(::GetCapture(), b.m_hWnd);

    // While it holds the capture a button also receives moves outside its own area, with
    // coordinates that can be negative. This sends such a move directly.
    b.SendMessage(WM_MOUSEMOVE, 0, BesideButton(b.m_hWnd));
    EXPECT_FALSE(b.m_bHover) << "a move onto the dialog turns it off";
    EXPECT_EQ(::GetCapture(), nullptr) << "and releases the capture with the left button up";

    b.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Centre(b.m_hWnd));
    EXPECT_FALSE(b.m_bHover) << "entering with the left button held does not light";
    EXPECT_EQ(::GetCapture(), nullptr);

    Light(b);
    // The hover ends here as before, but a held left button means a press is still going on, so
    // the capture has to stay until it ends.
    b.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, BesideButton(b.m_hWnd));
    EXPECT_FALSE(b.m_bHover);
    EXPECT_EQ(::GetCapture(), b.m_hWnd) << "the capture stays while the left button is held";
    b.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Centre(b.m_hWnd));
    EXPECT_FALSE(b.m_bHover) << "coming back with the button held does not light again";
}

TEST_F(ImageButtonInput, RaisedLookNeverLights)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    b.SetFlatLook(FALSE);
    b.SendMessage(WM_MOUSEMOVE, 0, Centre(b.m_hWnd));
    EXPECT_FALSE(b.m_bHover);
    EXPECT_EQ(::GetCapture(), nullptr);
    // Cancelling must also do no harm when the button is neither lit nor holding the capture.
    b.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(b.m_bHover);
}

TEST_F(ImageButtonInput, FocusActivationEnableAndCancelModeEndTheHover)
{
    const struct
    {
        const char* label;
        UINT message;
        WPARAM wParam;
        // Losing focus, activation or the enabled state ends the hover, while the opposite
        // messages must leave it alone.
        BOOL hoverAfter;
    } cases[] = {
        {"focus lost", WM_KILLFOCUS, 0, FALSE},
        {"deactivated", WM_ACTIVATE, WA_INACTIVE, FALSE},
        {"activated", WM_ACTIVATE, WA_ACTIVE, TRUE},
        {"disabled", WM_ENABLE, FALSE, FALSE},
        {"enabled", WM_ENABLE, TRUE, TRUE},
        {"cancel mode", WM_CANCELMODE, 0, FALSE},
    };
    ProbeButton& b = m_dlg.m_btnPlain;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Light(b);
        b.SendMessage(c.message, c.wParam, 0);
        EXPECT_EQ(b.m_bHover, c.hoverAfter);
        // Cancel mode is left out because the system's default handling of that message releases
        // the capture itself.
        if (c.message != WM_CANCELMODE)
        {
            EXPECT_EQ(::GetCapture(), b.m_hWnd) << "the button's handler keeps the capture";
        }
        ::ReleaseCapture();
        // The cases that keep the hover leave the flag set. It is cleared by hand so that the next
        // Light has to set it anew.
        b.m_bHover = FALSE;
    }
}

TEST_F(ImageButtonInput, CaptureTakenByAnotherWindowKeepsHoverUntilTheNextMove)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    Light(b);
    ::SetCapture(m_dlg.m_hWnd);
    // SetCapture notifies the old holder before it returns, so the button has already been told of
    // its loss and has still kept the flag.
    EXPECT_TRUE(b.m_bHover) << "the flag waits for the next move";
    EXPECT_EQ(::GetCapture(), m_dlg.m_hWnd) << "the new holder keeps its capture";
    ::ReleaseCapture();
    b.SendMessage(WM_MOUSEMOVE, 0, Centre(b.m_hWnd));
    EXPECT_TRUE(b.m_bHover);
    EXPECT_EQ(::GetCapture(), b.m_hWnd) << "the next move takes the capture again";
}

TEST_F(ImageButtonInput, EveryClickReachesTheButtonFirstThenTheDialog)
{
    ProbeButton& plain = m_dlg.m_btnPlain;
    ProbeButton& check = m_dlg.m_btnCheck;
    plain.SendMessage(BM_CLICK);
    check.SendMessage(BM_CLICK);
    check.SendMessage(BM_CLICK);
    check.SendMessage(BM_CLICK);
    PumpFor(20);
    // One click on the plain button and three on the check button, in the order they were made.
    ASSERT_EQ(m_dlg.m_clicks.size(), 4u);
    EXPECT_EQ(m_dlg.m_clicks[0].id, IDC_PLAIN);
    EXPECT_FALSE(plain.GetChecked()) << "outside check mode a click changes nothing";
    // The dialog sees the state the button's own handler has already set.
    const BOOL want[] = {TRUE, FALSE, TRUE};
    // The list's first entry is the plain button's, so the check clicks start at index 1. Starting
    // unchecked, three clicks give on, off, on.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(testing::Message() << "check click " << i + 1);
        EXPECT_EQ(m_dlg.m_clicks[i + 1].id, IDC_CHECK);
        EXPECT_EQ(m_dlg.m_clicks[i + 1].checkedAtClick, want[i]);
    }
    EXPECT_TRUE(check.GetChecked());
}

TEST_F(ImageButtonInput, RealPointerLightsTheButtonAndAClickOnItGetsThrough)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    pp::test::MoveMouseTo(pp::test::CenterOf(b.m_hWnd));
    PumpFor(50);
    EXPECT_TRUE(b.m_bHover) << "the pointer over the flat button lights it";
    EXPECT_EQ(::GetCapture(), b.m_hWnd);

    // The lit button holds the capture at this point. The press must still end as one ordinary
    // click and leave the button lit.
    pp::test::ClickAt(pp::test::CenterOf(b.m_hWnd));
    PumpFor(50);
    EXPECT_EQ(ClicksOf(IDC_PLAIN), 1) << "pressing a lit button still clicks it";
    EXPECT_TRUE(b.m_bHover);

    // The first move off the button still goes to it as the capture holder. It has to let go
    // before the other button can receive a move and light.
    pp::test::MoveMouseTo(pp::test::CenterOf(m_dlg.m_btnBlank.m_hWnd));
    PumpFor(50);
    EXPECT_FALSE(b.m_bHover) << "the pointer moved on to another button";
    EXPECT_TRUE(m_dlg.m_btnBlank.m_bHover) << "which lights in its turn";
    pp::test::MoveMouseTo(
        {::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});
}

TEST_F(ImageButtonInput, DoubleClickGivesTwoClicks)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    const LPARAM at = Centre(b.m_hWnd);
    b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    b.SendMessage(WM_LBUTTONUP, 0, at);
    // Windows sends this in place of a second button-down, so the button must treat it as a press
    // or the second click would be lost.
    b.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    b.SendMessage(WM_LBUTTONUP, 0, at);
    PumpFor(20);
    EXPECT_EQ(ClicksOf(IDC_PLAIN), 2);
}

// Registers a URL scheme whose open command is the recorder, and removes it.
class SchemeRegistration
{
public:
    // Registers the scheme for the current test, points the recorder at its output file and
    // deletes any file left there, so that old lines are not taken for new ones.
    SchemeRegistration(const char* scheme, const std::string& outFile) : m_scheme(scheme)
    {
        char exe[MAX_PATH];
        ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
        std::string dir(exe);
        // Keeps the path up to and including the last backslash, so "C:\t\a.exe" becomes "C:\t\".
        dir.erase(dir.find_last_of('\\') + 1);
        // The shell puts the link in place of %1. The quotes around it keep a link with spaces
        // together as one argument.
        const std::string command = "\"" + dir + PP_RECORDER_EXE + "\" \"%1\"";
        const std::string key = m_scheme + "\\shell\\open\\command";
        HKEY h = nullptr;
        m_ok = ::RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                 &h, nullptr) == ERROR_SUCCESS;
        if (m_ok)
        {
            ::RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                             static_cast<DWORD>(command.size() + 1));
            ::RegCloseKey(h);
        }
        // The "URL Protocol" value on the scheme's root key is what marks it as a URL scheme for
        // the shell.
        HKEY root = nullptr;
        if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, m_scheme.c_str(), 0, KEY_WRITE, &root) ==
            ERROR_SUCCESS)
        {
            ::RegSetValueExA(root, "URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
            ::RegCloseKey(root);
        }
        ::SetEnvironmentVariableA("PP_RECORDER_OUT", outFile.c_str());
        ::DeleteFileA(outFile.c_str());
    }
    ~SchemeRegistration()
    {
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, m_scheme.c_str());
        ::SetEnvironmentVariableA("PP_RECORDER_OUT", nullptr);
    }
    bool Ok() const { return m_ok; }

private:
    std::string m_scheme;
    bool m_ok = false;
};

// Returns an empty string if the file does not exist yet, which lets the waiting loops below poll
// from the start.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ImageButtonInput, LinkTargetIsOpenedByTheShellOutsideCheckModeOnly)
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string out = std::string(temp) + "imgbtn_recorded.txt";
    SchemeRegistration reg("ppimgbtn", out);
    ASSERT_TRUE(reg.Ok());

    ASSERT_EQ(m_dlg.m_btnCheck.SetLinkTarget(_T("ppimgbtn:from-check")), 0u);
    ASSERT_EQ(m_dlg.m_btnPlain.SetLinkTarget(_T("ppimgbtn:from-plain")), 0u);
    // The check button is clicked first, so if it did open its link, that line would have the
    // whole wait to arrive.
    m_dlg.m_btnCheck.SendMessage(BM_CLICK);
    m_dlg.m_btnPlain.SendMessage(BM_CLICK);

    std::string got;
    const DWORD end = ::GetTickCount() + 15000;
    // The signed difference stays right when the tick count wraps: with an end of 5 and a current
    // count of 0xFFFFFFFB it gives 10.
    while (got.find('\n') == std::string::npos && static_cast<LONG>(end - ::GetTickCount()) > 0)
    {
        PumpFor(100);
        got = ReadAll(out);
    }
    // A further wait after the first line, so that a second, unwanted one would still be seen.
    PumpFor(700);
    EXPECT_EQ(ReadAll(out), "ppimgbtn:from-plain\n");
    EXPECT_EQ(ClicksOf(IDC_PLAIN), 1) << "the dialog still gets the click";
    EXPECT_EQ(ClicksOf(IDC_CHECK), 1);
    ::DeleteFileA(out.c_str());
}

TEST_F(ImageButtonInput, LinkTargetReachesItsHandlerAsOneArgumentThatIsNoOption)
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string out = std::string(temp) + "imgbtn_arguments.txt";
    SchemeRegistration reg("ppimgbtn", out);
    ASSERT_TRUE(reg.Ok());
    // In click order; a target that starts with '-' opens nothing, so the next line is the
    // following target's.
    const char* const targets[] = {"ppimgbtn:a\" \"--evil", "-ppimgbtn:option", "ppimgbtn:x\\",
                                   "ppimgbtn:last"};
    for (const char* target : targets)
    {
        ASSERT_EQ(m_dlg.m_btnPlain.SetLinkTarget(ToText(target).c_str()), 0u) << target;
        m_dlg.m_btnPlain.SendMessage(BM_CLICK);
    }
    // Three lines for four targets. A raw quote would close the quotes around %1 and split off
    // "--evil" as an argument of its own, and a trailing backslash would escape the closing quote,
    // so both are expected percent-encoded. Spaces stay as they are.
    const std::string expected = "ppimgbtn:a%22 %22--evil\nppimgbtn:x%5C\nppimgbtn:last\n";
    const DWORD end = ::GetTickCount() + 15000;
    while (ReadAll(out).size() < expected.size() && static_cast<LONG>(end - ::GetTickCount()) > 0)
        PumpFor(100);
    PumpFor(700);
    EXPECT_EQ(ReadAll(out), expected);
    EXPECT_EQ(ClicksOf(IDC_PLAIN), 4) << "the dialog gets every click, opened or not";
    ::DeleteFileA(out.c_str());
}

TEST_F(ImageButtonInput, OverlongLinkTargetIsRefusedAndTheOldOneKept)
{
    ProbeButton& b = m_dlg.m_btnPlain;
    ASSERT_EQ(b.SetLinkTarget(_T("ppimgbtn:kept")), 0u);
    // The size includes the terminating null, so a text of that many characters is one too long
    // and size - 1 is the longest that fits.
    const std::string tooLong(CImageButton::kLinkTargetSize, 'x');
    EXPECT_EQ(b.SetLinkTarget(ToText(tooLong).c_str()), 1u);
    EXPECT_STREQ(b.m_szLinkTarget, _T("ppimgbtn:kept"));
    const std::string longest(CImageButton::kLinkTargetSize - 1, 'y');
    EXPECT_EQ(b.SetLinkTarget(ToText(longest).c_str()), 0u);
    EXPECT_EQ(FromText(b.m_szLinkTarget), longest);
}

class ClickRepeat : public ImageButtonInput
{
protected:
    // Presses the repeating button; the dialog's handler reacts to each
    // notification. A safety button-up keeps a broken loop from hanging.
    int Press(std::function<void(int)> onNotification)
    {
        ProbeButton& b = m_dlg.m_btnPlain;
        b.SetRepeatClicks(TRUE, 10);
        int n = 0;
        // Runs for each click the dialog receives. It counts only those of the repeating button
        // and passes the running number on, starting at 1.
        m_dlg.m_onClick = [&](int id)
        {
            if (id != IDC_PLAIN)
                return;
            ++n;
            onNotification(n);
            if (n == 40)
                b.PostMessage(WM_LBUTTONUP, 0, Centre(b.m_hWnd));
        };
        // This call returns only when the repeating has ended, so every reaction has to come from
        // inside the callback.
        b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Centre(b.m_hWnd));
        // The callback refers to locals of this function and must not outlive it.
        m_dlg.m_onClick = nullptr;
        PumpFor(20);
        return ClicksOf(IDC_PLAIN);
    }
};

TEST_F(ClickRepeat, NotificationCountIsEvenAndFollowsThePasses)
{
    const struct
    {
        int upAfter;
        // Notifications come in pairs, and a button-up takes effect only at the end of a pair:
        // after the 3rd the 4th still follows, after the 4th nothing more.
        int want;
    } cases[] = {{1, 2}, {2, 2}, {3, 4}, {4, 4}, {7, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "button-up after notification " << c.upAfter);
        // Press returns the total recorded so far, so the list is emptied before each case.
        m_dlg.m_clicks.clear();
        HWND h = m_dlg.m_btnPlain.m_hWnd;
        const int got = Press(
            [&](int n)
            {
                if (n == c.upAfter)
                    ::PostMessageA(h, WM_LBUTTONUP, 0, Centre(h));
            });
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(m_dlg.m_btnPlain.SendMessage(BM_GETSTATE) & BST_PUSHED, 0)
            << "the button leaves its pressed state";
    }
}

TEST_F(ClickRepeat, ButtonUpAlreadyQueuedGivesNone)
{
    // The button-up is in the queue before the press begins, so it must be found before the first
    // notification goes out.
    HWND h = m_dlg.m_btnPlain.m_hWnd;
    ::PostMessageA(h, WM_LBUTTONUP, 0, Centre(h));
    EXPECT_EQ(Press([](int) {}), 0);
    EXPECT_EQ(::GetCapture(), h) << "the closing move lights the button again";
}

TEST_F(ClickRepeat, EndsWhenAModalBoxTookTheButtonUp)
{
    HWND h = m_dlg.m_btnPlain.m_hWnd;
    HWND dlg = m_dlg.m_hWnd;
    const int got = Press(
        [&](int n)
        {
            // Acts on the second notification, which completes a pair, so the expected count is
            // exactly 2.
            if (n != 2)
                return;
            // The user lets go while the box is up: the box's loop delivers it.
            ::PostMessageA(h, WM_LBUTTONUP, 0, Centre(h));
            // Set up before the message box, because that call blocks until the box is closed. The
            // step returns false until the box can be found, then presses its OK button.
            pp::test::ModalSteps answer({[]
                                         {
                                             HWND box = ::FindWindowA("#32770", "RepeatBox");
                                             if (box == nullptr)
                                                 return false;
                                             ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                                             return true;
                                         }});
            ::MessageBoxA(dlg, "held", "RepeatBox", MB_OK);
        });
    // The box's loop has already consumed the button-up, so the repeat cannot wait for that
    // message alone and has to notice in another way that the press is over.
    EXPECT_EQ(got, 2);
}

TEST_F(ClickRepeat, EndsWhenTheCaptureIsTakenAway)
{
    HWND dlg = m_dlg.m_hWnd;
    const int got = Press(
        [&](int n)
        {
            // The capture is lost in the middle of a pair. The pair is still completed, which
            // makes 4 rather than 3.
            if (n == 3)
                ::SetCapture(dlg);
        });
    EXPECT_EQ(got, 4);
}
} // namespace
