#pragma once

#include "bench/startup/Stopwatch.h"

#include <windows.h>

#include <string>
#include <vector>

namespace bench
{
// The process's first top-level dialog-class window (a visible one, or any), or null.
HWND FindDialogOf(DWORD processId, bool bVisibleOnly = true);
// The window and all its descendants.
std::vector<HWND> WindowAndDescendants(HWND hwnd);
// How many of the window and its visible descendants still have something to paint.
int CountNeedingPaint(HWND hwnd);

// Milliseconds from the start, or negative when it did not happen.
struct StartPhases
{
    double created = -1;
    double shown = -1;
    double painted = -1;
    double idle = -1;
    double active = -1;
};

// One run of a dialog program: started at construction, its clock running from just before
// CreateProcess; ended (closed, or killed if it will not close) at destruction.
class BenchProcess
{
public:
    explicit BenchProcess(const std::string& exePath);
    ~BenchProcess();
    BenchProcess(const BenchProcess&) = delete;
    BenchProcess& operator=(const BenchProcess&) = delete;

    bool Started() const { return m_info.hProcess != nullptr; }
    HANDLE Process() const { return m_info.hProcess; }
    HANDLE Thread() const { return m_info.hThread; }
    HWND Dialog() const { return m_hDialog; }

    // Waits until the program first waits for input with its dialog shown and nothing left
    // to paint in it or its controls. Gives the milliseconds since the start, or a negative
    // number on a timeout or an early exit.
    double WaitUntilReady(DWORD timeoutMs);
    // True when the idle signal came before the dialog had painted and the wait went on.
    bool IdleCameEarly() const { return m_bIdleCameEarly; }

    // Watches the start without pause: when the dialog window exists, when it is shown, when
    // it and its controls have nothing left to paint, and when it is the foreground window;
    // and, from a second thread, when WaitForInputIdle returned.
    StartPhases WatchPhases(DWORD timeoutMs);

    // The caption's close box: WM_CLOSE, then waits for the process to end.
    bool Close(DWORD timeoutMs);

private:
    Stopwatch m_clock;
    PROCESS_INFORMATION m_info{};
    HWND m_hDialog = nullptr;
    bool m_bIdleCameEarly = false;
};
} // namespace bench
