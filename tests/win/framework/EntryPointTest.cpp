#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
std::string ProbePath()
{
    // CMake gives a Unix path; Wine maps the Unix root to drive Z:.
    std::string path = PP_ENTRY_PROBE;
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

struct FindProcessBox
{
    DWORD dwProcessId;
    HWND hWndFound;
};

BOOL CALLBACK FindProcessBoxProc(HWND hWnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindProcessBox*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (pid == find->dwProcessId && ::lstrcmpA(szClass, "#32770") == 0 && ::IsWindowVisible(hWnd))
    {
        find->hWndFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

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
    std::string commandLine = "\"" + ProbePath() + "\" " + args;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info))
        return run;
    const DWORD deadline = ::GetTickCount() + 10000;
    while (::WaitForSingleObject(info.hProcess, 20) == WAIT_TIMEOUT &&
           static_cast<LONG>(::GetTickCount() - deadline) < 0)
    {
        FindProcessBox find{info.dwProcessId, nullptr};
        ::EnumWindows(FindProcessBoxProc, reinterpret_cast<LPARAM>(&find));
        if (find.hWndFound != nullptr && run.boxText.empty())
        {
            run.boxText = MessageBoxText(find.hWndFound);
            char szCaption[128] = {};
            ::GetWindowTextA(find.hWndFound, szCaption, sizeof(szCaption));
            run.boxCaption = szCaption;
            ::PostMessageA(find.hWndFound, WM_COMMAND, IDOK, 0);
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
        EXPECT_EQ(41u, run.dwExitCode);
    }
}
