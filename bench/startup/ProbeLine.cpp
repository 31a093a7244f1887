#include "bench/startup/ProbeLine.h"

#include <windows.h>

#include <cstdio>

namespace bench
{
void ProbeLine::Write() const
{
    std::string line;
    for (const auto& [name, ms] : m_figures)
    {
        char figure[64];
        std::snprintf(figure, sizeof figure, "%s%s=%.3f", line.empty() ? "" : " ", name.c_str(),
                      ms);
        line += figure;
    }
    line += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), DWORD(line.size()), &written, nullptr);
}
} // namespace bench
