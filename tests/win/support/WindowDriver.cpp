/*
 * Finds windows, reads their text, and feeds them messages and real input from a test. The
 * searches let an enumeration callback fill a vector passed through LPARAM, then filter it or pick
 * the first match in enumeration order. Waiting goes through PumpUntil, so windows of the calling
 * thread keep working meanwhile. The mouse helpers and PressKey pump after injecting input, since
 * SendInput returns before a window has handled it.
 */
#include "tests/win/support/WindowDriver.h"

#include <pathpicker/framework/CWnd.h>
#include "tests/win/support/TestText.h"

#include <algorithm>
#include <iterator>

namespace pp::test
{
std::string WindowsPathOf(std::string path)
{
    // The drive is added while the leading slash can still be seen: /home/a becomes Z:\home\a,
    // while dir/a just becomes dir\a.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Empties the queue, tests the predicate, then looks at the clock. The predicate is thus tested at
// least once, even with a timeout of 0, and one that holds at the deadline still counts as
// success.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, HWND hWndDialog)
{
    const DWORD start = GetTickCount();
    for (;;)
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // A message the walk has consumed must not be dispatched as well.
            if (hWndDialog != nullptr && CWnd::WalkPreTranslateTree(hWndDialog, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 0x20, or 32 ms.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        // Sleeps until a message comes, but 10 ms at most, because the predicate may depend on
        // something that sends this thread no message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpFor(DWORD ms, HWND hWndDialog)
{
    PumpUntil([] { return false; }, ms, hWndDialog);
}

std::string WindowText(HWND hwnd)
{
    char text[1024] = "";
    // WM_GETTEXT rather than GetWindowText: the latter does not ask windows of
    // another process for the text of their controls.
    SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

std::string WideWindowText(HWND hwnd)
{
    wchar_t text[1024] = L"";
    // The wide message counts characters, not bytes, hence std::size. A failed or timed-out call
    // leaves the buffer empty.
    SendMessageTimeoutW(hwnd, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    return FromWide(text);
}

std::string ClassName(HWND hwnd)
{
    char name[256] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

namespace
{
BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

HWND FirstOf(const std::vector<HWND>& windows, const std::function<bool(HWND)>& match)
{
    const auto found = std::find_if(windows.begin(), windows.end(), match);
    return found != windows.end() ? *found : nullptr;
}
} // namespace

std::vector<HWND> Descendants(HWND parent)
{
    std::vector<HWND> found;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ChildOfClass(HWND parent, const char* className)
{
    return FirstOf(Descendants(parent), [className](HWND hwnd)
                   { return lstrcmpiA(ClassName(hwnd).c_str(), className) == 0; });
}

HWND ChildWithText(HWND parent, const std::string& text)
{
    return FirstOf(Descendants(parent), [&text](HWND hwnd) { return WindowText(hwnd) == text; });
}

namespace
{
// What CollectWindow filters by and where it collects. A zero processId, a null owner or a null
// className switches that filter off. The class is compared with case here, unlike in
// CollectThreadWindow.
struct EnumState
{
    DWORD processId;
    HWND owner;
    const char* className;
    bool bVisibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lParam)
{
    auto* state = reinterpret_cast<EnumState*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if ((state->bVisibleOnly && !IsWindowVisible(hwnd)) ||
        (state->className != nullptr && ClassName(hwnd) != state->className))
        return TRUE;
    // TRUE is returned for a rejected window too, since FALSE would end the whole enumeration.
    if (state->processId && pid != state->processId)
        return TRUE;
    if (state->owner && GetWindow(hwnd, GW_OWNER) != state->owner)
        return TRUE;
    state->found.push_back(hwnd);
    return TRUE;
}
} // namespace

std::vector<HWND> TopLevelWindowsOf(DWORD processId, const char* className, bool bVisibleOnly)
{
    EnumState state{processId, nullptr, className, bVisibleOnly, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&state));
    return state.found;
}

HWND WaitForOwnedPopup(HWND owner, DWORD timeoutMs, const char* className)
{
    HWND popup = nullptr;
    PumpUntil(
        [&]
        {
            EnumState state{0, owner, className, true, {}};
            EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&state));
            // A disabled popup has a modal window of its own in front, so it does not count. With
            // several enabled ones the last enumerated is kept.
            for (HWND hwnd : state.found)
                if (IsWindowEnabled(hwnd))
                    popup = hwnd;
            return popup != nullptr;
        },
        timeoutMs);
    return popup;
}

namespace
{
struct ThreadSearch
{
    const char* className;
    bool bVisibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectThreadWindow(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<ThreadSearch*>(lParam);
    if ((!search->bVisibleOnly || IsWindowVisible(hwnd)) &&
        (search->className == nullptr ||
         lstrcmpiA(ClassName(hwnd).c_str(), search->className) == 0))
        search->found.push_back(hwnd);
    return TRUE;
}
} // namespace

std::vector<HWND> ThreadWindows(const char* className, bool bVisibleOnly)
{
    ThreadSearch search{className, bVisibleOnly, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectThreadWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ThreadDialogs()
{
    return ThreadWindows("#32770");
}

HWND FindThreadDialog(const std::function<bool(HWND)>& match)
{
    // A dialog is disabled while it shows a modal box, so the search passes over it and can reach
    // the box. An empty match accepts the first enabled dialog.
    return FirstOf(ThreadDialogs(), [&match](HWND hwnd)
                   { return IsWindowEnabled(hwnd) && (!match || match(hwnd)); });
}

std::string MessageBoxText(HWND box)
{
    return WindowText(GetDlgItem(box, 0xFFFF));
}

std::string WideMessageBoxText(HWND box)
{
    return WideWindowText(GetDlgItem(box, 0xFFFF));
}

void PostCommand(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

namespace
{
void SendMouse(DWORD flags)
{
    // No coordinates are given, so the button acts wherever the pointer is; ClickAt moves it
    // first.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}
} // namespace

void MoveMouseTo(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    PumpFor(50);
}

void ClickAt(POINT screen)
{
    MoveMouseTo(screen);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    // Gives the target time to handle the press before the release is made.
    PumpFor(30);
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
}

void SendKeys(WORD vk, bool withAlt)
{
    if (withAlt)
        SendKey(VK_MENU, false);
    SendKey(vk, false);
    SendKey(vk, true);
    if (withAlt)
        SendKey(VK_MENU, true);
}

void PressKey(WORD vk, bool withAlt, HWND hWndDialog)
{
    SendKeys(vk, withAlt);
    PumpFor(50, hWndDialog);
}

bool ParkPointer()
{
    // Something else may move the pointer while messages are pumped, so its position is read back.
    // Ten tries of 50 + 150 ms make about two seconds before giving up.
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        MoveMouseTo({1, 1});
        PumpFor(150);
        POINT p{};
        GetCursorPos(&p);
        if (p.x == 1 && p.y == 1)
            return true;
    }
    return false;
}

POINT CenterOf(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Asks the window itself, point by point, what lies there, so nothing is assumed about how the
// caption is drawn. Rows go down from the top edge and each is scanned leftwards from the right:
// for a right edge of 500, x runs from 499 to 441. On false, where is left untouched.
bool FindCloseBox(HWND hwnd, POINT* where)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const int captionBottom = rc.top + GetSystemMetrics(SM_CYCAPTION) + 8;
    for (int y = rc.top; y < captionBottom; ++y)
        for (int x = rc.right - 1; x > rc.right - 60; --x)
        {
            DWORD_PTR hit = 0;
            SendMessageTimeoutA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 1000,
                                &hit);
            if (hit == HTCLOSE)
            {
                // Aim at the middle of the box, not its first pixel.
                *where = {x - 3, y + 3};
                return true;
            }
        }
    return false;
}
} // namespace pp::test
