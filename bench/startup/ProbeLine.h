#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace bench
{
// The steps of a start timed from inside a program, in the order they are recorded; written
// as name=milliseconds pairs on one line, which pp_bench's probe reads.
class ProbeLine
{
public:
    void Record(const char* name, double ms) { m_figures.emplace_back(name, ms); }
    // To the standard output handle itself: a program of the Windows subsystem has no
    // console streams.
    void Write() const;

private:
    std::vector<std::pair<std::string, double>> m_figures;
};
// The median time of complete repaints of a window of this thread and its children, each
// invalidated, erased and painted before the call returns.
double MedianRepaintMs(HWND hwnd, int repaints);
} // namespace bench
