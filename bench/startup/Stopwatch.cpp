/*
 * Measures intervals with the performance counter, and the process's age by subtracting its
 * creation time from the system time.
 */
#include "bench/startup/Stopwatch.h"

namespace bench
{
double Stopwatch::ElapsedMs() const
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - m_start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double MsSinceProcessStart()
{
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    // FILETIME holds 100 ns units in two 32-bit halves; 10,000 units make a millisecond.
    const auto ticks = [](const FILETIME& t)
    { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(now) - ticks(created)) / 10000.0;
}
} // namespace bench
