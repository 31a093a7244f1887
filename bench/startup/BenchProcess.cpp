/*
 * Starts a dialog program and times how it comes up, from one clock that runs from just before
 * CreateProcess. WaitUntilReady takes the idle signal first and then polls the dialog until
 * nothing is left to paint, while WatchPhases polls from the outset and leaves the idle wait to a
 * second thread. Both store the dialog they found, which Close then uses as its target. The
 * destructor relies on Close and kills the process only when that fails.
 */
#include "bench/startup/BenchProcess.h"

#include "tests/win/support/WindowDriver.h"

#include <atomic>
#include <thread>

namespace bench
{
HWND FindDialogOf(DWORD processId, bool bVisibleOnly)
{
    const std::vector<HWND> dialogs =
        pp::test::TopLevelWindowsOf(processId, "#32770", bVisibleOnly);
    return dialogs.empty() ? nullptr : dialogs.front();
}

std::vector<HWND> WindowAndDescendants(HWND hwnd)
{
    std::vector<HWND> windows = pp::test::Descendants(hwnd);
    windows.insert(windows.begin(), hwnd);
    return windows;
}

int CountNeedingPaint(HWND hwnd)
{
    int count = 0;
    for (HWND window : WindowAndDescendants(hwnd))
        if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE))
            ++count;
    return count;
}

BenchProcess::BenchProcess(const std::string& exePath)
{
    // With no application name given, the program is parsed from the command line; the quotes keep
    // a path with spaces in one piece.
    std::string commandLine = "\"" + exePath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    m_clock.Restart();
    // A failed start leaves the handles null, which the waits and the destructor test for.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &m_info))
        m_info = {};
}

BenchProcess::~BenchProcess()
{
    if (m_info.hProcess == nullptr)
        return;
    // A zero wait only asks whether the process still runs; one that has already ended skips
    // Close.
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT && !Close(10000))
    {
        // Termination is asynchronous, hence the second wait.
        TerminateProcess(m_info.hProcess, 3);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

double BenchProcess::WaitUntilReady(DWORD timeoutMs)
{
    if (m_info.hProcess == nullptr)
        return -1;
    // Zero means idle was reached; a timeout or a failure gives another value.
    if (WaitForInputIdle(m_info.hProcess, timeoutMs) != 0)
        return -1;
    // Polled only when the first idle moment was not yet the finished dialog.
    m_bIdleCameEarly = false;
    for (;;)
    {
        m_hDialog = FindDialogOf(m_info.dwProcessId);
        if (m_hDialog != nullptr && CountNeedingPaint(m_hDialog) == 0)
            return m_clock.ElapsedMs();
        m_bIdleCameEarly = true;
        // The one-millisecond wait paces the polling and notices an early exit at once.
        if (m_clock.ElapsedMs() > timeoutMs || WaitForSingleObject(m_info.hProcess, 1) == 0)
            return -1;
    }
}

StartPhases BenchProcess::WatchPhases(DWORD timeoutMs)
{
    StartPhases phases;
    if (m_info.hProcess == nullptr)
        return phases;
    std::atomic<double> idle{-1};
    std::thread waiter(
        [this, &idle, timeoutMs]
        {
            if (WaitForInputIdle(m_info.hProcess, timeoutMs) == 0)
                idle = m_clock.ElapsedMs();
        });
    while (m_clock.ElapsedMs() < timeoutMs &&
           WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT)
    {
        HWND hDialog = FindDialogOf(m_info.dwProcessId, false);
        const double now = m_clock.ElapsedMs();
        if (hDialog == nullptr)
            continue;
        if (phases.created < 0)
            phases.created = now;
        if (!IsWindowVisible(hDialog))
            continue;
        if (phases.shown < 0)
            phases.shown = now;
        if (phases.painted < 0 && CountNeedingPaint(hDialog) == 0)
        {
            // Read afresh, because counting the windows takes time after now was read.
            phases.painted = m_clock.ElapsedMs();
            m_hDialog = hDialog;
        }
        if (phases.active < 0 && GetForegroundWindow() == hDialog)
            phases.active = now;
        // A dialog that never comes to the front is not waited for long.
        if (phases.painted >= 0 && (phases.active >= 0 || now - phases.painted > 2000))
            break;
    }
    // The join must come before idle is read and before the captured local goes away.
    waiter.join();
    phases.idle = idle;
    return phases;
}

bool BenchProcess::Close(DWORD timeoutMs)
{
    HWND hDialog = m_hDialog != nullptr ? m_hDialog : FindDialogOf(m_info.dwProcessId);
    if (hDialog != nullptr)
        PostMessageA(hDialog, WM_CLOSE, 0, 0);
    return WaitForSingleObject(m_info.hProcess, timeoutMs) == WAIT_OBJECT_0;
}
} // namespace bench
