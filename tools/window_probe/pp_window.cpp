// pp_window wait CAPTION [TIMEOUT_MS]   prints "X Y WIDTH HEIGHT" once the window
//                                       is visible, in front, idle and fully
//                                       painted, with the pointer off it
// pp_window close CAPTION               posts WM_CLOSE to it
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
bool IsIdleAndPainted(HWND hwnd)
{
    DWORD_PTR result = 0;
    // A reply to WM_NULL means the thread got back to its message loop; an empty
    // update region means no WM_PAINT is still pending.
    if (!SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result))
        return false;
    return GetUpdateRect(hwnd, nullptr, FALSE) == FALSE;
}

int Wait(const char* caption, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    int settled = 0;
    bool parked = false;
    while (GetTickCount() - start < timeoutMs)
    {
        HWND hwnd = FindWindowA(nullptr, caption);
        if (hwnd && IsWindowVisible(hwnd) && IsIdleAndPainted(hwnd))
        {
            // The pointer starts mid-screen, over a centred window, and a control
            // under it would be pictured lit: bring the window to the front (so
            // the pointer's moves reach it) and move the pointer away.
            if (!parked)
            {
                SetForegroundWindow(hwnd);
                SetCursorPos(0, 0);
                parked = true;
                settled = 0;
                Sleep(100);
                continue;
            }
            // Several quiet polls in a row: the children have painted too.
            if (++settled == 5)
            {
                RECT rc;
                GetWindowRect(hwnd, &rc);
                std::printf("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left,
                            rc.bottom - rc.top);
                return 0;
            }
        }
        else
        {
            settled = 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "pp_window: no painted window \"%s\" within %lu ms\n", caption, timeoutMs);
    return 1;
}

int Close(const char* caption)
{
    HWND hwnd = FindWindowA(nullptr, caption);
    if (!hwnd)
        return 1;
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "wait") == 0)
        return Wait(argv[2], argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : 30000);
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return Close(argv[2]);
    std::fprintf(stderr, "usage: pp_window wait CAPTION [TIMEOUT_MS] | close CAPTION\n");
    return 2;
}
