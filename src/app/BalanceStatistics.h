#pragma once

#include <vector>

namespace roomfall {

// The figures the balance sweep reports over a level's runs.

struct ProportionInterval {
    double Low = 0.0;
    double High = 1.0;
};

// The Wilson score interval of a proportion of `successes` in `trials` at the normal quantile `z`
// (1.96 for 95 %): unlike the plain normal interval it stays within 0..1 and keeps a width at 0 and
// at all successes. No trials give the whole range 0..1.
ProportionInterval WilsonInterval(int successes, int trials, double z = 1.96);

// The q-quantile (0..1) of the values, interpolated linearly between the closest ranks: the median
// of an even count is the mean of the middle two. NaN for no values.
double Quantile(std::vector<double> values, double q);
double Median(std::vector<double> values);

} // namespace roomfall
