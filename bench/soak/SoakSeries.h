#pragma once

#include "bench/soak/ProcessProbe.h"

#include <cstddef>
#include <string>
#include <vector>

namespace soak
{
// One reading of a process during a run; -1 for a figure that could not be read.
struct Sample
{
    unsigned long elapsedMs = 0;
    std::string phase;
    long cycles = 0;
    int gdi = -1;
    int windows = -1;
    int kernelHandles = -1;
    int icons = -1;
    std::size_t workingSet = 0;
    std::size_t privateUsage = 0;
    std::size_t privateCommitted = 0;
    long answerMs = -1;
    // Where the next GDI handle was given out: Wine hands them out in turn
    // through its table, so every new one may touch a fresh page of it.
    int gdiSlot = -1;
};

// How a memory figure moved once the warm-up samples are behind: from the
// first sample after them to the last, and the highest point above that start.
struct Trend
{
    long long start = 0;
    long long end = 0;
    long long growth = 0;
    long long maxRise = 0;
};

// The elapsed time, GDI objects, windows and memory of a process, read from outside.
Sample ReadSample(const ProcessProbe& probe, DWORD startMs, const char* phase, long cycles);

Trend TrendAfterWarmUp(const std::vector<long long>& series, std::size_t warmUpSamples);

std::vector<long long> WorkingSetSeries(const std::vector<Sample>& samples);
std::vector<long long> PrivateSeries(const std::vector<Sample>& samples);

void PrintSampleHeader();
void PrintSample(const Sample& s);
} // namespace soak
