/*
 * Sorts samples for their median and extremes, and divides figures with a guarded divisor.
 */
#include "bench/startup/SampleSummary.h"

#include <algorithm>

namespace bench
{
SampleSummary Summarise(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    // Four samples give middle 2, so sorted elements 1 and 2 are averaged.
    const std::size_t middle = samples.size() / 2;
    const double median =
        samples.size() % 2 != 0 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    return {median, samples.front(), samples.back()};
}

double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}
} // namespace bench
