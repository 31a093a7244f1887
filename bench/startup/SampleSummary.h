#pragma once

#include <vector>

namespace bench
{
struct SampleSummary
{
    double median = 0;
    double lowest = 0;
    double highest = 0;
};

// Median (the mean of the middle two for an even count), lowest and highest; all zero for no
// samples.
SampleSummary Summarise(std::vector<double> samples);

// a / b, or 0 when b is not positive.
double Ratio(double a, double b);
} // namespace bench
