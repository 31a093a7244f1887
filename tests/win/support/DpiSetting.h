#pragma once

#include <windows.h>

namespace pp::test
{
// The screen DPI a program started from now on reads (HKCU\Control Panel\Desktop LogPixels,
// which Wine reads when a process starts), put back as it was when this goes.
class ScopedLogPixels
{
public:
    explicit ScopedLogPixels(DWORD dpi);
    ~ScopedLogPixels();
    ScopedLogPixels(const ScopedLogPixels&) = delete;
    ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;

    bool Set() const { return m_bSet; }

private:
    bool m_bSet = false;
    bool m_bHadValue = false;
    DWORD m_previous = 0;
};
} // namespace pp::test
