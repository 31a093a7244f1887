#pragma once

#include <windows.h>

namespace bench
{
// Milliseconds from the performance counter, from construction or the last Restart.
class Stopwatch
{
public:
    Stopwatch() { Restart(); }
    void Restart() { QueryPerformanceCounter(&m_start); }
    double ElapsedMs() const;

private:
    LARGE_INTEGER m_start{};
};

// Milliseconds since this process was created, by the system's clock.
double MsSinceProcessStart();
} // namespace bench
