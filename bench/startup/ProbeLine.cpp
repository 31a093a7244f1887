/*
 * Prints the recorded figures as one line on standard output, and times forced repaints of a
 * window for their median.
 */
#include "bench/startup/ProbeLine.h"

#include "bench/startup/SampleSummary.h"
#include "bench/startup/Stopwatch.h"

#include <cstdio>

namespace bench
{
void ProbeLine::Write() const
{
    std::string line;
    for (const auto& [name, ms] : m_figures)
    {
        char figure[64];
        // A space goes before every pair but the first: a at 1.5 and b at 2 give "a=1.500
        // b=2.000".
        std::snprintf(figure, sizeof figure, "%s%s=%.3f", line.empty() ? "" : " ", name.c_str(),
                      ms);
        line += figure;
    }
    line += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), DWORD(line.size()), &written, nullptr);
}

double MedianRepaintMs(HWND hwnd, int repaints)
{
    std::vector<double> times;
    for (int i = 0; i < repaints; ++i)
    {
        Stopwatch clock;
        // RDW_UPDATENOW paints inside the call; without it the clock would miss the painting.
        RedrawWindow(hwnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        times.push_back(clock.ElapsedMs());
    }
    return Summarise(times).median;
}
} // namespace bench
