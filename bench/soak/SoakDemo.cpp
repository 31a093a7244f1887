// soak demo: drives the real pathpicker.exe for a long time with real input:
// hovers, presses and releases over its buttons and labels, opens and cancels
// its three picker dialogs, and reads back what the process holds as it goes.
#include "app/resource.h"
#include "bench/soak/ProcessProbe.h"
#include "bench/soak/RemoteIconCounter.h"
#include "bench/soak/SoakModes.h"
#include "bench/soak/SoakSeries.h"
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/RegisteredHandler.h"
#include "tests/win/support/WindowDriver.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <type_traits>
#include <string>
#include <vector>

namespace
{
using soak::ProcessProbe;
using soak::Sample;

// The control id by which WaitForPicker tells a file dialog from the folder browser.
constexpr int kFileNameCombo = 0x47C;
constexpr DWORD kStepMs = 3000;
constexpr DWORD kDialogMs = 15000;
// Every this many label cycles the label is clicked, which opens its link.
constexpr long kLabelClickEvery = 10;
constexpr int kButtonCyclesPerRound = 2;
// How the pointer is moved, as a hand moves it.
struct Motion
{
    // Pixels from the button's centre, to the right and to the left in turn, so two presses in a
    // row lie 16 apart.
    int pressShift = 8;
    // A move the program does not see is made again this many times in all.
    int attempts = 4;
    // The wait for each attempt: four of them, with the short pauses between, make about two
    // seconds before a stall.
    DWORD waitMs = 500;
    // A label notices the pointer has gone on its next 100 ms poll; hovering it
    // again sooner would never show it a leave.
    DWORD labelRestMs = 160;
};
constexpr Motion kMotion;
constexpr DWORD kSettleMs = 5000;
// A run with this many stalls is broken, not slow: it stops and reports.
constexpr long kStallLimit = 40;
constexpr std::size_t kWarmUpSamples = 2;
// Counts the lingering first round too, so the warm-up loop adds 11 more.
constexpr int kPickerWarmUpRounds = 12;
constexpr DWORD kLingerMs = 1500;
// Longer than a tooltip's initial delay (500 ms), with time for it to show.
constexpr DWORD kRestMs = 1500;
// Flat: within two of the heap's 64 KB steps over a phase.
constexpr long long kFlatBytes = 128 * 1024;

// A control of the demo, with its centre on the screen. FindControls takes the centre once, so the
// dialog must not be moved during a run.
struct Control
{
    const char* name;
    HWND hwnd;
    POINT center;
    bool label;
    DWORD lastLeftMs;
    // For a button this counts attempts, failed ones included, and its parity picks the side to
    // press on. For a label it counts visits, and each tenth one is a click.
    long cycles;
};

struct Tally
{
    long buttonCycles = 0;
    long labelHovers = 0;
    long labelClicks = 0;
    long realClicks = 0;
    // Indexed as in PickerRun: 0 for Open, 1 for Save, 2 for Browse.
    long pickerRuns[3] = {};
    // Keyed by the text of the step. A single entry fails the run, while entries in retries are
    // only reported.
    std::map<std::string, long> stalls;
    std::map<std::string, long> retries;
};

// A press or release at a point, moving there in the same input: a press or
// release on its own happens wherever a late motion event has put the pointer.
void SendMouseAt(DWORD flags, POINT pt)
{
    // Absolute input runs from 0 to 65536 across the screen; rounded up, the
    // system's truncating conversion lands on the pixel itself.
    const long width = GetSystemMetrics(SM_CXSCREEN);
    const long height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // On a screen 1920 wide, x = 100 gives 6555519 / 1920 = 3414, which converts back to 3414 *
    // 1920 / 65536 = 100. Rounded down to 3413 it would land on pixel 99.
    input.mi.dx = static_cast<LONG>((pt.x * 65536L + width - 1) / width);
    input.mi.dy = static_cast<LONG>((pt.y * 65536L + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

// Asks the condition at least once, even with a timeout of 0, and then about every millisecond.
// The unsigned subtraction keeps the elapsed time right when the tick count wraps.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = kStepMs)
{
    const DWORD start = GetTickCount();
    while (!done())
    {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(1);
    }
    return true;
}

// Drives one demo process and gathers what was done and measured. It holds references only, so the
// process, the probe and the icon counter must outlive it. FindControls has to succeed before any
// round, because it fills m_controls and m_away, on which the other steps depend.
class Soak
{
public:
    Soak(pp::test::DemoProcess& demo, ProcessProbe& probe, soak::RemoteIconCounter& icons)
        : m_demo(demo), m_probe(probe), m_icons(icons),
          m_dwThread(GetWindowThreadProcessId(demo.Dialog(), nullptr)), m_dwStart(GetTickCount())
    {
    }

    bool FindControls();
    bool Broken() const;
    void Sample(const char* phase, long cycles);
    void HoverRound(long round);
    void RestOnEach();
    void PickerRound(DWORD lingerMs = 0);
    bool CloseByClick();
    void Report(const std::vector<soak::Sample>& samples) const;

    Tally m_tally;
    // The qualified name is needed because the method Sample hides the type within the class.
    std::vector<soak::Sample> m_samples;
    // A screen point on the bare dialog, where the pointer is parked between steps and a dragged
    // button is released.
    POINT m_away{};

private:
    HWND Capture() const;
    bool Pushed(HWND button) const;
    void Stall(const std::string& what);
    void Expect(bool ok, const std::string& what)
    {
        if (!ok)
            Stall(what);
    }
    bool CursorAt(POINT pt) const;
    bool MoveUntil(POINT pt, const std::function<bool()>& seen, const std::string& what);
    void ReleaseAway();
    void CancelStrayPopups(const char* after);
    bool TryButtonCycle(Control& c);
    void ButtonCycle(Control& c);
    void LabelCycle(Control& c, bool click);
    bool RealClick(Control& c);
    void PickerRun(int id, DWORD lingerMs);
    HWND WaitForPicker(int id) const;
    std::vector<HWND> Popups() const;

    pp::test::DemoProcess& m_demo;
    ProcessProbe& m_probe;
    soak::RemoteIconCounter& m_icons;
    DWORD m_dwThread;
    DWORD m_dwStart;
    std::vector<Control> m_controls;
};

// Counts the failed step under its text and prints the state of the demo's input at that moment.
// It does not end the run: Broken does that once enough stalls have added up.
void Soak::Stall(const std::string& what)
{
    ++m_tally.stalls[what];
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(m_dwThread, &info);
    POINT pt{};
    GetCursorPos(&pt);
    std::printf("stall: %s; capture %s, active %s, focus %s, under the pointer %s at %ld,%ld, "
                "%zu popups\n",
                what.c_str(), pp::test::ClassName(info.hwndCapture).c_str(),
                pp::test::ClassName(info.hwndActive).c_str(),
                pp::test::WindowText(info.hwndFocus).c_str(),
                pp::test::WindowText(WindowFromPoint(pt)).c_str(), pt.x, pt.y, Popups().size());
}

// GetCapture would tell only of the calling thread, so the demo's capture is read through its
// thread id. The button steps take a button that holds the capture as one that has noticed the
// pointer.
HWND Soak::Capture() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(m_dwThread, &info))
        return nullptr;
    return info.hwndCapture;
}

// A button that does not answer in time leaves state at 0 and so reads as not pushed.
bool Soak::Pushed(HWND button) const
{
    DWORD_PTR state = 0;
    SendMessageTimeoutA(button, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, kStepMs, &state);
    return (state & BST_PUSHED) != 0;
}

bool Soak::FindControls()
{
    const struct
    {
        const char* name;
        int id;
        bool label;
    } wanted[] = {{"Open", IDC_OPEN, false},
                  {"Email", IDC_EMAIL_LINK, true},
                  {"Save", IDC_SAVE, false},
                  {"Close", IDOK, false},
                  {"Homepage", IDC_HOMEPAGE_LINK, true},
                  {"Browse", IDC_BROWSE, false}};
    // HoverRound and RestOnEach visit the controls in this order.
    for (const auto& w : wanted)
    {
        const HWND hwnd = m_demo.Control(w.id);
        if (!hwnd)
            return false;
        m_controls.push_back({w.name, hwnd, pp::test::CenterOf(hwnd), w.label, 0, 0});
    }
    // A point of the dialog itself, off every control: the buttons fill the
    // top row and the labels sit on the left, so the lower right corner is free.
    RECT client;
    GetClientRect(m_demo.Dialog(), &client);
    m_away = {client.right - 6, client.bottom - 6};
    ClientToScreen(m_demo.Dialog(), &m_away);
    // If another window covers this point, the releases and parked moves would go to it, so the
    // run is refused at the start.
    return WindowFromPoint(m_away) == m_demo.Dialog();
}

// Takes one reading, stores it and prints it. A figure that could not be had stays in the sample
// as -1, and a dialog that gives no answer within ten seconds counts as a stall as well.
void Soak::Sample(const char* phase, long cycles)
{
    soak::Sample s = soak::ReadSample(m_probe, m_dwStart, phase, cycles);
    s.kernelHandles = m_probe.KernelHandles();
    s.icons = m_icons.Count();
    s.answerMs = soak::AnswerTime(m_demo.Dialog(), 10000);
    if (s.answerMs < 0)
        Stall("dialog did not answer WM_NULL");
    m_samples.push_back(s);
    soak::PrintSample(s);
}

bool Soak::CursorAt(POINT pt) const
{
    POINT now{};
    GetCursorPos(&now);
    return now.x == pt.x && now.y == pt.y;
}

// Under Wine a warp of the pointer now and then never reaches the program as
// a mouse move: the move is made again, a pixel aside and back, as a hand
// would move on, a few times before the step counts as stalled.
bool Soak::MoveUntil(POINT pt, const std::function<bool()>& seen, const std::string& what)
{
    for (int attempt = 0; attempt < kMotion.attempts; ++attempt)
    {
        if (attempt > 0)
        {
            // Only attempts after the first are counted, so a move that is seen at once leaves no
            // trace in the report.
            ++m_tally.retries[what];
            SetCursorPos(pt.x + 1, pt.y + 1);
            Sleep(kMotion.waitMs / 10);
        }
        SetCursorPos(pt.x, pt.y);
        // Both halves are needed: the cursor's position shows that the system made the move, and
        // seen() that the program noticed it.
        if (WaitFor([&] { return CursorAt(pt) && seen(); }, kMotion.waitMs))
            return true;
    }
    Stall(what);
    return false;
}

// Releases the button on the dialog off every control, so that no click can
// come of it.
void Soak::ReleaseAway()
{
    SendMouseAt(MOUSEEVENTF_LEFTUP, m_away);
}

// A press dragged off a button must open nothing, so a window found here is a stall. It is still
// cancelled, since a modal dialog left up would block the rounds that follow.
void Soak::CancelStrayPopups(const char* after)
{
    const std::vector<HWND> popups = Popups();
    if (popups.empty())
        return;
    Stall(std::string("a window came up after ") + after);
    for (HWND popup : popups)
        PostMessageA(popup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // A modal window disables its owner, so the dialog being enabled again shows that the popup
    // has really ended.
    WaitFor([&] { return Popups().empty() && IsWindowEnabled(m_demo.Dialog()); }, kDialogMs);
}

// Hover, press, drag off and release away: a full cycle that delivers no click.
bool Soak::TryButtonCycle(Control& c)
{
    // Two presses in a row on one spot would be a double click; a few pixels
    // apart, beyond the double-click square, they are two presses.
    const int shift = ++c.cycles % 2 == 0 ? -kMotion.pressShift : kMotion.pressShift;
    const POINT at{c.center.x + shift, c.center.y};
    const std::string name = c.name;
    if (!MoveUntil(
            at, [&] { return Capture() == c.hwnd; }, name + ": hover"))
        return false;
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, at);
    if (!WaitFor([&] { return Pushed(c.hwnd); }, kMotion.waitMs))
    {
        // The press may still arrive late, so the mouse button is let go away from the controls
        // before the caller tries again.
        ReleaseAway();
        return false;
    }
    // The result is not tested: MoveUntil has already recorded a failure, and the release must
    // follow in any case, or the mouse button would stay down. The cycle therefore counts as done
    // once the press was seen, even if a later step stalled.
    MoveUntil(
        m_away, [&] { return !Pushed(c.hwnd); }, name + ": drag off");
    ReleaseAway();
    MoveUntil(
        m_away, [&] { return Capture() == nullptr; }, name + ": leave");
    CancelStrayPopups("a press dragged off a button");
    return true;
}

// Makes up to four attempts at one cycle. A hover that fails has already been counted as a stall
// by MoveUntil, so a button that never reacts gives up to four hover stalls and one press stall,
// five in all.
void Soak::ButtonCycle(Control& c)
{
    for (int attempt = 0; attempt < kMotion.attempts; ++attempt)
    {
        if (TryButtonCycle(c))
        {
            ++m_tally.buttonCycles;
            return;
        }
        ++m_tally.retries[std::string(c.name) + ": press"];
    }
    Stall(std::string(c.name) + ": press");
}

void Soak::LabelCycle(Control& c, bool click)
{
    // A label left 60 ms ago is given another 100 ms. On the first visit lastLeftMs is 0, so the
    // difference is normally far above the limit and there is no sleep.
    const DWORD rested = GetTickCount() - c.lastLeftMs;
    if (rested < kMotion.labelRestMs)
        Sleep(kMotion.labelRestMs - rested);
    const std::string name = c.name;
    // For a label the test is only that its thread answers a message, not that it has taken the
    // capture as a button does.
    if (!MoveUntil(
            c.center, [&] { return soak::AnswerTime(c.hwnd, kStepMs) >= 0; }, name + ": hover"))
        return;
    if (click)
    {
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, c.center);
        SendMouseAt(MOUSEEVENTF_LEFTUP, c.center);
        // The limit is 15 seconds here and not the usual 3, because the click also opens the link.
        Expect(soak::AnswerTime(c.hwnd, kDialogMs) >= 0, name + ": click hung");
        ++m_tally.labelClicks;
    }
    else
        ++m_tally.labelHovers;
    MoveUntil(
        m_away, [&] { return soak::AnswerTime(c.hwnd, kStepMs) >= 0; }, name + ": leave");
    c.lastLeftMs = GetTickCount();
}

// The pointer rests on each control past the tooltip delay, as a reader of
// the tips would; the cycles themselves move on before any tip is due.
void Soak::RestOnEach()
{
    for (Control& c : m_controls)
    {
        MoveUntil(
            c.center, [&] { return soak::AnswerTime(c.hwnd, kStepMs) >= 0; },
            std::string(c.name) + ": rest");
        Sleep(kRestMs);
        // The condition is always true, so only the arrival of the cursor is waited for.
        MoveUntil(
            m_away, [] { return true; }, std::string(c.name) + ": leave after rest");
        Sleep(kMotion.labelRestMs);
    }
}

// Adds up the stalls of all steps. It is asked between rounds and not within one, so the total can
// pass the limit: four dead buttons, two cycles each at five stalls, make 40 in a single round.
bool Soak::Broken() const
{
    long n = 0;
    for (const auto& [what, count] : m_tally.stalls)
        n += count;
    return n >= kStallLimit;
}

void Soak::HoverRound(long round)
{
    (void)round;
    for (Control& c : m_controls)
    {
        // With 1000 rounds and the 12 of the warm-up, a label is visited 1012 times and clicked on
        // 101 of them, so the two labels together should open 202 links.
        if (c.label)
            LabelCycle(c, ++c.cycles % kLabelClickEvery == 0);
        else
            for (int i = 0; i < kButtonCyclesPerRound; ++i)
                ButtonCycle(c);
    }
}

std::vector<HWND> Soak::Popups() const
{
    std::vector<HWND> popups;
    for (HWND hwnd : pp::test::TopLevelWindowsOf(m_demo.ProcessId()))
        if (hwnd != m_demo.Dialog())
            popups.push_back(hwnd);
    return popups;
}

// Presses and releases on the same spot, so that, unlike in TryButtonCycle, a click is delivered.
// When the press is not seen it is released away from the button and false is returned, and the
// caller may try again.
bool Soak::RealClick(Control& c)
{
    const std::string name = c.name;
    if (!MoveUntil(
            c.center, [&] { return Capture() == c.hwnd; }, name + ": hover to click"))
        return false;
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, c.center);
    if (!WaitFor([&] { return Pushed(c.hwnd); }, kMotion.waitMs))
    {
        ++m_tally.retries[name + ": press to click"];
        ReleaseAway();
        return false;
    }
    SendMouseAt(MOUSEEVENTF_LEFTUP, c.center);
    ++m_tally.realClicks;
    return true;
}

HWND Soak::WaitForPicker(int id) const
{
    HWND found = nullptr;
    WaitFor(
        [&]
        {
            for (HWND hwnd : Popups())
            {
                // Passes over windows that cannot take input yet and those that do not belong to
                // the main dialog, such as a box owned by a picker.
                if (!IsWindowEnabled(hwnd) || GetWindow(hwnd, GW_OWNER) != m_demo.Dialog())
                    continue;
                const bool fileDialog = GetDlgItem(hwnd, kFileNameCombo) != nullptr;
                // For Browse the right side is false, so only a window without the file name box
                // matches; for Open and Save it is true, and the box must be there.
                if (fileDialog == (id != IDC_BROWSE))
                    found = hwnd;
            }
            return found != nullptr;
        },
        kDialogMs);
    return found;
}

// Opens one picker with a real click, cancels it and waits until the main dialog is usable again.
// GDI objects and committed memory are read before and after, but a difference is only printed:
// the verdict comes from the samples compared at the end of the run.
void Soak::PickerRun(int id, DWORD lingerMs)
{
    const int gdiBefore = m_probe.GdiObjects();
    const std::size_t committedBefore = m_probe.Memory().privateCommitted;
    Control* button = nullptr;
    for (Control& c : m_controls)
        if (GetDlgCtrlID(c.hwnd) == id)
            button = &c;
    HWND picker = nullptr;
    for (int attempt = 0; attempt < kMotion.attempts && !picker; ++attempt)
        if (RealClick(*button))
            picker = WaitForPicker(id);
    // The run is left out of pickerRuns, so the closing check on the number of runs fails as well.
    if (!picker)
    {
        Stall(std::string(button->name) + ": no picker dialog");
        return;
    }
    Sleep(lingerMs);
    // Posted, not sent, so that this call returns at once and the closing is timed by the wait
    // below.
    PostMessageA(picker, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(picker, IDCANCEL)));
    Expect(
        WaitFor([&] { return !IsWindow(picker) && IsWindowEnabled(m_demo.Dialog()); }, kDialogMs),
        std::string(button->name) + ": picker stayed after IDCANCEL");
    // A cancelled picker shows nothing: no result box may follow.
    Expect(soak::AnswerTime(m_demo.Dialog(), kDialogMs) >= 0 && Popups().empty(),
           std::string(button->name) + ": a window came up after cancelling");
    // Parks the pointer again, so that the next reading is not taken with a button still hovered.
    MoveUntil(
        m_away, [&] { return Capture() == nullptr; },
        std::string(button->name) + ": leave after picker");
    const int kind = id == IDC_OPEN ? 0 : id == IDC_SAVE ? 1 : 2;
    // Reached even if a step above stalled: this count says that the picker opened, the stalls say
    // that it did not behave.
    ++m_tally.pickerRuns[kind];
    const int gdiAfter = m_probe.GdiObjects();
    if (gdiAfter != gdiBefore)
        std::printf("gdi %d -> %d over %s run %ld\n", gdiBefore, gdiAfter, button->name,
                    m_tally.pickerRuns[kind]);
    const std::size_t committedAfter = m_probe.Memory().privateCommitted;
    if (committedAfter != committedBefore)
        std::printf("committed %zu KB -> %zu KB over %s run %ld\n", committedBefore / 1024,
                    committedAfter / 1024, button->name, m_tally.pickerRuns[kind]);
}

void Soak::PickerRound(DWORD lingerMs)
{
    for (int id : {IDC_OPEN, IDC_SAVE, IDC_BROWSE})
        PickerRun(id, lingerMs);
}

// The result of the click is not looked at: if it was not delivered the program stays up, and the
// wait for its exit tells.
bool Soak::CloseByClick()
{
    for (Control& c : m_controls)
        if (GetDlgCtrlID(c.hwnd) == IDOK)
            RealClick(c);
    return m_demo.WaitForExit(10000);
}

void PrintCounts(const char* label, const Sample& s)
{
    std::printf("%-22s gdi %d, windows %d, icons and cursors %d, kernel handles %d\n", label, s.gdi,
                s.windows, s.icons, s.kernelHandles);
}

// Memory is not compared here, because it is judged by its trend. Two failed counts of -1 are
// equal, so a run without the icon library does not fail on icons.
bool SameCounts(const Sample& a, const Sample& b)
{
    return a.gdi == b.gdi && a.windows == b.windows && a.kernelHandles == b.kernelHandles &&
           a.icons == b.icons;
}

template <typename Key>
void PrintDifferences(const std::map<Key, int>& before, const std::map<Key, int>& after,
                      const char* what)
{
    std::map<Key, int> all = before;
    // Adds the keys found only in the second map, so that kinds that vanished and kinds that are
    // new are both listed. The values in all are not used.
    for (const auto& [k, n] : after)
        all[k];
    for (const auto& [k, n] : all)
    {
        const int b = before.count(k) ? before.at(k) : 0;
        const int a = after.count(k) ? after.at(k) : 0;
        if (a != b)
        {
            // The choice has to be made at compile time, since c_str() does not exist for an int
            // key and the other branch would not compile.
            if constexpr (std::is_same_v<Key, int>)
                std::printf("  %s type 0x%02x (%s): %d -> %d\n", what, k,
                            soak::GdiTypeName(k).c_str(), b, a);
            else
                std::printf("  %s %s: %d -> %d\n", what, k.c_str(), b, a);
        }
    }
}

} // namespace

// Runs the whole soak in a fixed order: link handlers, demo, controls, warm-up, hover phase,
// picker phase, settling, closing, verdict. It returns 0 only if every check passes, and 1 as well
// when the setup fails.
int soak::RunDemoSoak(int argc, char** argv)
{
    const long rounds = Argument(argc, argv, 1, 1000);
    const long pickerRounds = Argument(argc, argv, 2, 200);

    // Registered before the demo starts and kept until the function returns, so that a label click
    // reaches the recorder and not the user's mail program or browser.
    pp::test::RegisteredHandler mailto("mailto");
    pp::test::RegisteredHandler http("http");
    if (!mailto.Registered() || !http.Registered())
    {
        std::printf("FAIL: could not register the recording URL handlers\n");
        return 1;
    }
    pp::test::DemoProcess demo;
    if (!demo.Started())
    {
        std::printf("FAIL: no \"CPathPicker\" dialog from %s\n", pp::test::DemoExePath().c_str());
        return 1;
    }
    ProcessProbe probe(demo.ProcessId());
    soak::RemoteIconCounter icons(demo.ProcessId(), pp::test::WindowsPathOf(PP_SOAK_ICON_PROBE));
    // Not a failure: the run goes on, with -1 for the icons in each sample.
    if (!icons.Ready())
        std::printf("no icon count: the counting library did not load in the demo\n");
    Soak soak(demo, probe, icons);
    SetForegroundWindow(demo.Dialog());
    if (!probe.Opened())
    {
        std::printf("FAIL: cannot open the process: error %lu\n", GetLastError());
        return 1;
    }
    if (!soak.FindControls())
    {
        const HWND under = WindowFromPoint(soak.m_away);
        std::printf("FAIL: no controls, or no free point of the dialog at (%ld, %ld): %p %s\n",
                    soak.m_away.x, soak.m_away.y, static_cast<void*>(under),
                    pp::test::ClassName(under).c_str());
        return 1;
    }
    pp::test::PumpFor(300);

    soak::PrintSampleHeader();
    soak.Sample("start", 0);
    // Kept so that the report can tell what the warm-up added apart from what the run itself
    // added.
    const auto gdiAtStart = probe.GdiObjectsByType();
    const auto windowsAtStart = probe.WindowsByClass();

    // Warm-up: the first hover makes the tooltips and face caches, the first
    // picker loads the dialog libraries. A system dialog left up a while
    // does some work of its own once per process (two bitmaps, about 1.2 MB
    // of working set, measured): answered at once, it does it on whichever
    // run first happens to stay up long enough. Counted from here on.
    soak.HoverRound(0);
    soak.PickerRound(kLingerMs);
    soak.Sample("warm-up", 1);
    soak.RestOnEach();
    soak.Sample("tips shown", 1);
    for (int r = 1; r < kPickerWarmUpRounds; ++r)
    {
        soak.HoverRound(0);
        soak.PickerRound();
    }
    soak.Sample("baseline", kPickerWarmUpRounds);
    // The counts after the hover phase and at the end must equal this sample, so anything made
    // once per process has to exist by now.
    const Sample baseline = soak.m_samples.back();
    const auto gdiBaseline = probe.GdiObjectsByType();
    const auto windowsBaseline = probe.WindowsByClass();
    const std::size_t hoverFirst = soak.m_samples.size();

    const DWORD hoverStart = GetTickCount();
    // Gives about twenty samples whatever the length: 1000 rounds are sampled every 50, and fewer
    // than 20 rounds after each one.
    const long sampleEvery = rounds >= 20 ? rounds / 20 : 1;
    for (long r = 1; r <= rounds && probe.Alive() && !soak.Broken(); ++r)
    {
        soak.HoverRound(r);
        if (r % sampleEvery == 0)
            soak.Sample("hover", r);
    }
    const DWORD hoverMs = GetTickCount() - hoverStart;
    // A reading taken mid-paint counts the paint's own DC or region.
    WaitFor([&]
            { return probe.GdiObjects() == baseline.gdi && probe.Windows() == baseline.windows; },
            kSettleMs);
    soak.Sample("hover end", rounds);
    // The index just past the "hover end" sample, which is therefore found at pickerFirst - 1.
    const std::size_t pickerFirst = soak.m_samples.size();

    const DWORD pickerStart = GetTickCount();
    const long pickerSampleEvery = pickerRounds >= 20 ? pickerRounds / 20 : 1;
    for (long r = 1; r <= pickerRounds && probe.Alive() && !soak.Broken(); ++r)
    {
        soak.PickerRound();
        if (r % pickerSampleEvery == 0)
            soak.Sample("pickers", r);
    }
    const DWORD pickerMs = GetTickCount() - pickerStart;

    // Wine's dialogs free some of their objects a moment after they close.
    const DWORD settleStart = GetTickCount();
    // The result is not tested: if the counts do not come back, the "end" sample shows it and the
    // comparison with the baseline fails.
    WaitFor([&]
            { return probe.GdiObjects() == baseline.gdi && probe.Windows() == baseline.windows; },
            kSettleMs);
    const DWORD settleMs = GetTickCount() - settleStart;
    soak.Sample("end", 0);
    const Sample end = soak.m_samples.back();
    const auto gdiEnd = probe.GdiObjectsByType();
    const auto windowsEnd = probe.WindowsByClass();

    // The log is written apart from the click and can lag behind it, so up to ten seconds are
    // allowed for it to hold as many lines as there were label clicks.
    const bool recorded = WaitFor(
        [&]
        {
            const std::string log = http.Recorded();
            long lines = 0;
            for (char ch : log)
                lines += ch == '\n';
            return lines >= soak.m_tally.labelClicks;
        },
        10000);
    std::string log = http.Recorded();
    std::printf("%s", log.c_str());
    long mailtoOpens = 0, httpOpens = 0;
    // Stepping at past each match keeps find from returning the same one again.
    for (std::size_t at = 0; (at = log.find("mailto:", at)) != std::string::npos; ++at)
        ++mailtoOpens;
    for (std::size_t at = 0; (at = log.find("http:", at)) != std::string::npos; ++at)
        ++httpOpens;

    const bool alive = probe.Alive();
    if (!alive)
        std::printf("the program ended during the run, exit code 0x%lx\n", demo.ExitCode());
    // Clicks Close only if the process still lives. An early end is thus reported as such and also
    // fails the check on closing.
    const bool closed = alive && soak.CloseByClick();
    const DWORD exitCode = demo.ExitCode();

    const Tally& t = soak.m_tally;
    const long cycles = t.buttonCycles + t.labelHovers + t.labelClicks + t.realClicks;
    std::printf("\n== pathpicker.exe soak ==\n");
    std::printf("cycles: %ld (button press-drag-off %ld, label hover %ld, label click %ld, "
                "real button clicks %ld)\n",
                cycles, t.buttonCycles, t.labelHovers, t.labelClicks, t.realClicks);
    std::printf("picker runs opened and cancelled: Open %ld, Save As %ld, folder browser %ld\n",
                t.pickerRuns[0], t.pickerRuns[1], t.pickerRuns[2]);
    std::printf("links opened through the recording handler: mailto %ld, http %ld (clicks %ld)\n",
                mailtoOpens, httpOpens, t.labelClicks);
    std::printf("time: hover phase %lu ms, picker phase %lu ms, settling %lu ms\n", hoverMs,
                pickerMs, settleMs);
    PrintCounts("counts at start:", soak.m_samples.front());
    PrintCounts("counts at baseline:", baseline);
    PrintCounts("counts at end:", end);
    PrintDifferences(gdiAtStart, gdiBaseline, "warm-up: gdi");
    PrintDifferences(windowsAtStart, windowsBaseline, "warm-up: windows");
    PrintDifferences(gdiBaseline, gdiEnd, "run: gdi");
    PrintDifferences(windowsBaseline, windowsEnd, "run: windows");

    // Starts one sample early, so that the baseline opens the hover series. In the same way "hover
    // end" closes this series and opens the picker series.
    const std::vector<Sample> hoverSamples(soak.m_samples.begin() + hoverFirst - 1,
                                           soak.m_samples.begin() + pickerFirst);
    const std::vector<Sample> pickerSamples(soak.m_samples.begin() + pickerFirst - 1,
                                            soak.m_samples.end());
    struct Series
    {
        const char* name;
        std::vector<long long> values;
    };
    long long highestGrowth[2] = {};
    int seriesIndex = 0;
    for (const Series& s : {Series{"hover working set", soak::WorkingSetSeries(hoverSamples)},
                            Series{"hover private", soak::PrivateSeries(hoverSamples)},
                            Series{"picker working set", soak::WorkingSetSeries(pickerSamples)},
                            Series{"picker private", soak::PrivateSeries(pickerSamples)}})
    {
        const soak::Trend trend = soak::TrendAfterWarmUp(s.values, kWarmUpSamples);
        // The series come in pairs: indexes 0 and 1 give slot 0, the hover phase, and 2 and 3 give
        // slot 1, the pickers. Each slot keeps the larger growth of its two, and memory that
        // shrank counts as 0.
        long long& highest = highestGrowth[seriesIndex++ / 2];
        highest = std::max(highest, trend.growth);
        std::printf("%-20s from %lld KB to %lld KB after warm-up: growth %lld KB, highest "
                    "+%lld KB\n",
                    s.name, trend.start / 1024, trend.end / 1024, trend.growth / 1024,
                    trend.maxRise / 1024);
    }
    for (const auto& [what, n] : t.retries)
        std::printf("moved again: %s (%ld times)\n", what.c_str(), n);
    for (const auto& [what, n] : t.stalls)
        std::printf("stall: %s (%ld times)\n", what.c_str(), n);

    bool ok = true;
    // Prints each verdict and remembers a failure, so one failed check does not hide those after
    // it.
    const auto check = [&](bool pass, const char* what)
    {
        std::printf("%s: %s\n", pass ? "PASS" : "FAIL", what);
        ok = ok && pass;
    };
    check(alive, "the process stayed alive");
    // The limit itself still passes: a growth of 131,072 bytes is flat, one byte more is not.
    check(highestGrowth[0] <= kFlatBytes, "memory flat over the hover cycles");
    check(highestGrowth[1] <= kFlatBytes, "memory flat over the picker runs");
    check(t.stalls.empty(), "every step was answered in time");
    const Sample& hoverEnd = soak.m_samples[pickerFirst - 1];
    check(SameCounts(baseline, hoverEnd),
          "GDI objects, windows, icons at baseline after the hover cycles");
    check(SameCounts(baseline, end), "GDI objects, windows, icons at baseline after the pickers");
    // The sum of both schemes must match exactly, so a link opened twice fails the check just as a
    // lost one does.
    check(recorded && mailtoOpens + httpOpens == t.labelClicks,
          "each label click opened its link once");
    // pickerRuns holds the warm-up runs too: with 200 rounds, each picker must have opened 212
    // times.
    const long runsWanted = pickerRounds + kPickerWarmUpRounds;
    check(t.pickerRuns[0] == runsWanted && t.pickerRuns[1] == runsWanted &&
              t.pickerRuns[2] == runsWanted,
          "every picker run opened its dialog and came back");
    check(closed && exitCode == 0, "Close ended the program with exit code 0");
    return ok ? 0 : 1;
}
