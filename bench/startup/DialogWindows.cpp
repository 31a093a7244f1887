/*
 * Finds a process's dialog and examines its window tree through Win32 enumeration. The callbacks
 * get their state through LPARAM, which points at a local of the calling function; this works
 * because the enumeration ends before that function returns.
 */
#include "bench/startup/DialogWindows.h"

#include <cstring>

namespace bench
{
namespace
{
struct DialogSearch
{
    DWORD processId;
    bool bVisibleOnly;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<DialogSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    // A longer class name is cut to 15 characters, so it still cannot match.
    char className[16] = {};
    GetClassNameA(hwnd, className, sizeof className);
    if (owner == search->processId && std::strcmp(className, "#32770") == 0 &&
        (!search->bVisibleOnly || IsWindowVisible(hwnd)))
    {
        search->found = hwnd;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}
} // namespace

HWND FindDialogOf(DWORD processId, bool bVisibleOnly)
{
    DialogSearch search{processId, bVisibleOnly, nullptr};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> WindowAndDescendants(HWND hwnd)
{
    // The window itself goes first; EnumChildWindows then adds children and grandchildren alike.
    std::vector<HWND> windows{hwnd};
    EnumChildWindows(hwnd, CollectChild, reinterpret_cast<LPARAM>(&windows));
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

POINT CentreOf(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}
} // namespace bench
