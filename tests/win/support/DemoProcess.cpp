/*
 * Runs the demo program as a separate process and lets a test find its windows, wait for them and
 * learn how it ended. The constructor fills the process handles and the dialog handle that the
 * other methods work from, so a test checks Started() first. The waits go through PumpUntil with a
 * condition that looks at the windows or the process afresh.
 */
#include "DemoProcess.h"

#include "WindowDriver.h"

namespace pp::test
{
std::string DemoExePath()
{
#ifdef PP_DEMO_EXE
    return WindowsPathOf(PP_DEMO_EXE);
#else
    return {};
#endif
}

DemoProcess::DemoProcess(DWORD timeoutMs)
{
    std::string commandLine = "\"" + DemoExePath() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &m_info))
        return;
    // When the dialog does not show in time, m_hDialog stays null but the process handles remain
    // for the destructor.
    PumpUntil(
        [this]
        {
            for (HWND hwnd : TopLevelWindowsOf(m_info.dwProcessId))
                if (WindowText(hwnd) == "CPathPicker")
                    m_hDialog = hwnd;
            return m_hDialog != nullptr;
        },
        timeoutMs);
}

DemoProcess::~DemoProcess()
{
    // Null when CreateProcessA failed, as m_info starts zeroed.
    if (!m_info.hProcess)
        return;
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT)
    {
        TerminateProcess(m_info.hProcess, 3);
        // TerminateProcess only starts the ending, so it gets up to five seconds to complete.
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

std::vector<HWND> DemoProcess::Popups() const
{
    std::vector<HWND> popups;
    for (HWND hwnd : TopLevelWindowsOf(m_info.dwProcessId))
    {
        if (hwnd != m_hDialog)
            popups.push_back(hwnd);
    }
    return popups;
}

HWND DemoProcess::WaitForPopup(const std::function<bool(HWND)>& match, DWORD timeoutMs) const
{
    HWND found = nullptr;
    PumpUntil(
        [&]
        {
            for (HWND hwnd : Popups())
            {
                if (IsWindowEnabled(hwnd) && match(hwnd))
                    found = hwnd;
            }
            return found != nullptr || WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0;
        },
        timeoutMs);
    return found;
}

bool DemoProcess::WaitForExit(DWORD timeoutMs)
{
    return PumpUntil([this] { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0; },
                     timeoutMs);
}

DWORD DemoProcess::ExitCode() const
{
    // Reads as STILL_ACTIVE (259) while the process runs.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}
} // namespace pp::test
