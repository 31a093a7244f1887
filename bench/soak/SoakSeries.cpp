/*
 * Takes readings of a process, prints them as table rows and reduces them to a trend. A series
 * function picks one memory figure out of the collected samples, and TrendAfterWarmUp measures
 * that series. Figures stay in bytes until printing divides them by 1024.
 */
#include "bench/soak/SoakSeries.h"

#include <algorithm>
#include <cstdio>

namespace soak
{
// Kernel handles, icons, answer time and GDI slot keep their -1 here; a caller that wants them
// fills them in afterwards.
Sample ReadSample(const ProcessProbe& probe, DWORD startMs, const char* phase, long cycles)
{
    Sample s;
    // Unsigned subtraction stays right when the tick count wraps past zero.
    s.elapsedMs = GetTickCount() - startMs;
    s.phase = phase;
    s.cycles = cycles;
    s.gdi = probe.GdiObjects();
    s.windows = probe.Windows();
    const MemoryFigures memory = probe.Memory();
    s.workingSet = memory.workingSet;
    s.privateUsage = memory.privateUsage;
    s.privateCommitted = memory.privateCommitted;
    return s;
}

Trend TrendAfterWarmUp(const std::vector<long long>& series, std::size_t warmUpSamples)
{
    Trend trend;
    if (series.empty())
        return trend;
    // The clamp keeps at least the last sample: one sample with a warm-up of 2 gives first = 0 and
    // no growth. The empty check must come before it, since size() - 1 would wrap.
    const std::size_t first = std::min(warmUpSamples, series.size() - 1);
    trend.start = series[first];
    trend.end = series.back();
    trend.growth = trend.end - trend.start;
    // With 100, 90, 120, 110 and a warm-up of 1, start is 90, growth 20 and maxRise 30; a series
    // that only falls leaves maxRise at 0.
    for (std::size_t i = first; i < series.size(); ++i)
        trend.maxRise = std::max(trend.maxRise, series[i] - trend.start);
    return trend;
}

std::vector<long long> WorkingSetSeries(const std::vector<Sample>& samples)
{
    std::vector<long long> out;
    for (const Sample& s : samples)
        out.push_back(static_cast<long long>(s.workingSet));
    return out;
}

std::vector<long long> PrivateSeries(const std::vector<Sample>& samples)
{
    std::vector<long long> out;
    for (const Sample& s : samples)
        out.push_back(static_cast<long long>(s.privateCommitted));
    return out;
}

void PrintSampleHeader()
{
    std::printf("%8s  %-10s %7s %5s %5s %6s %5s %10s %10s %10s %6s %6s\n", "t_ms", "phase",
                "cycles", "gdi", "wnd", "kernel", "icons", "ws_kb", "priv_kb", "commit_kb",
                "ans_ms", "slot");
}

void PrintSample(const Sample& s)
{
    std::printf("%8lu  %-10s %7ld %5d %5d %6d %5d %10zu %10zu %10zu %6ld %6d\n", s.elapsedMs,
                s.phase.c_str(), s.cycles, s.gdi, s.windows, s.kernelHandles, s.icons,
                s.workingSet / 1024, s.privateUsage / 1024, s.privateCommitted / 1024, s.answerMs,
                s.gdiSlot);
    std::fflush(stdout);
}
} // namespace soak
