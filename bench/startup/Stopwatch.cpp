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
} // namespace bench
