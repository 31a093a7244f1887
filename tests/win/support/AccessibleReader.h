#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace pp::test
{
// The state bits the controls decide.
inline constexpr long kControlStates = STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE |
                                       STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_PRESSED |
                                       STATE_SYSTEM_CHECKED | STATE_SYSTEM_HOTTRACKED |
                                       STATE_SYSTEM_LINKED | STATE_SYSTEM_TRAVERSED;

// What a screen reader reads of a window's client area, as it reads it:
// AccessibleObjectFromWindow, then the properties of CHILDID_SELF.
struct AccessibleFacts
{
    bool found = false;
    long role = 0;
    std::string name;
    std::string value;
    long state = 0;
    std::string defaultAction;
    std::string shortcut;
};

// The child id that names an object itself.
VARIANT Self();
// The client object of a window; the caller releases it. Null when there is none.
IAccessible* ClientObjectOf(HWND hwnd);
AccessibleFacts ReadFacts(HWND hwnd);
HRESULT DoDefaultAction(HWND hwnd);
// Names of the bits set, for failure messages.
std::string StateNames(long state);

// The client-area events of one process's windows, received out of context as a screen
// reader in its own process receives them, while this thread pumps its messages.
class WinEventLog
{
public:
    explicit WinEventLog(DWORD processId);
    ~WinEventLog();
    WinEventLog(const WinEventLog&) = delete;
    WinEventLog& operator=(const WinEventLog&) = delete;

    bool Hooked() const { return m_hook != nullptr; }
    static int Count(DWORD event, HWND hwnd);
    // True once the event for the window has been seen, within three seconds.
    static bool WaitFor(DWORD event, HWND hwnd);

private:
    HWINEVENTHOOK m_hook;
};
} // namespace pp::test
