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

// The client object of a window; the caller releases it. Null when there is none.
IAccessible* ClientObjectOf(HWND hwnd);
AccessibleFacts ReadFacts(HWND hwnd);
HRESULT DoDefaultAction(HWND hwnd);
// Names of the bits set, for failure messages.
std::string StateNames(long state);
} // namespace pp::test
