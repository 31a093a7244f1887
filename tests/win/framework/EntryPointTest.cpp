/*
 * Starts a probe program as a separate process and checks its exit code and the message box it
 * shows. RunProbe polls the process, answers its box and returns what it saw. The tests assert
 * first that it exited, because the exit code means nothing otherwise.
 */
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pp::test;

namespace
{
// Keeps these defaults if the process cannot be started; dwExitCode counts only when bExited is
// true.
struct ProbeRun
{
    bool bExited = false;
    DWORD dwExitCode = 0;
    std::string boxText;
    std::string boxCaption;
};

// Runs the probe; answers the first message box it shows with OK.
ProbeRun RunProbe(const std::string& args)
{
    ProbeRun run;
    std::string commandLine = "\"" + WindowsPathOf(PP_ENTRY_PROBE) + "\" " + args;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info))
        return run;
    const DWORD deadline = ::GetTickCount() + 10000;
    // The 20 ms wait is also the polling interval. The signed difference survives a wrap of the
    // tick count: a start at 0xFFFFFFF0 gives a deadline of 9984, and the first difference is
    // still -10000.
    while (::WaitForSingleObject(info.hProcess, 20) == WAIT_TIMEOUT &&
           static_cast<LONG>(::GetTickCount() - deadline) < 0)
    {
        const std::vector<HWND> boxes = TopLevelWindowsOf(info.dwProcessId);
        // Once a text is stored, later boxes go unanswered, so a second one would hold the process
        // until the deadline.
        if (!boxes.empty() && run.boxText.empty())
        {
            run.boxText = MessageBoxText(boxes.front());
            run.boxCaption = WindowText(boxes.front());
            ::PostMessageA(boxes.front(), WM_COMMAND, IDOK, 0);
        }
    }
    if (::WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0)
    {
        run.bExited = true;
        ::GetExitCodeProcess(info.hProcess, &run.dwExitCode);
    }
    else
        ::TerminateProcess(info.hProcess, 3);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return run;
}
} // namespace

TEST(EntryPoint, InitInstanceReturningFalseEndsWithExitInstanceResult)
{
    const ProbeRun run = RunProbe("plain");
    ASSERT_TRUE(run.bExited);
    EXPECT_EQ(41u, run.dwExitCode) << "ExitInstance after one InitInstance";
    EXPECT_EQ("", run.boxText);
}

TEST(EntryPoint, ExceptionOutOfInitInstanceIsReportedThenTheProgramExits)
{
    struct Case
    {
        const char* label;
        const char* args;
        const char* text;
    } cases[] = {
        {"memory", "throw-memory", "Out of memory."},
        {"resource", "throw-resource", "A required resource was unavailable."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const ProbeRun run = RunProbe(c.args);
        ASSERT_TRUE(run.bExited);
        EXPECT_EQ(c.text, run.boxText);
        EXPECT_EQ("Entry probe", run.boxCaption);
        // The probe counts the InitInstance call before it throws, so ExitInstance still returns
        // 40 + 1.
        EXPECT_EQ(41u, run.dwExitCode);
    }
}
