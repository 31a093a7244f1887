#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace pp::test
{
// The Windows path of the built pathpicker.exe.
std::string DemoExePath();

// Starts pathpicker.exe and waits for its dialog; kills it in the destructor
// if a test left it running.
class DemoProcess
{
public:
    explicit DemoProcess(DWORD timeoutMs = 20000);
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    bool Started() const { return m_hDialog != nullptr; }
    HWND Dialog() const { return m_hDialog; }
    DWORD ProcessId() const { return m_info.dwProcessId; }
    HWND Control(int id) const { return GetDlgItem(m_hDialog, id); }

    // Its visible dialog-class windows other than its main dialog.
    std::vector<HWND> Popups() const;
    // The last enabled popup that matches; null once the time is up or the program has ended.
    HWND WaitForPopup(const std::function<bool(HWND)>& match, DWORD timeoutMs = 15000) const;

    // True once the process has ended within the time given.
    bool WaitForExit(DWORD timeoutMs);
    DWORD ExitCode() const;

private:
    PROCESS_INFORMATION m_info{};
    HWND m_hDialog = nullptr;
};
} // namespace pp::test
