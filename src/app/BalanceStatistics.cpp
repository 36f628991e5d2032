/*
 * Computes the win-rate interval and the quantiles for the sweep's figures. Quantile sorts its own
 * copy of the values, so the caller's order survives.
 */
#include "app/BalanceStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace roomfall {

ProportionInterval WilsonInterval(int successes, int trials, double z) {
    if (trials <= 0) {
        return {0.0, 1.0};
    }
    const double n = trials;
    const double p = successes / n;
    const double z2 = z * z;
    const double scale = 1.0 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / scale;
    // For 8 of 10 at 1.96 the centre is about 0.717 and the half width 0.227, giving 0.490 to
    // 0.943.
    const double half = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / scale;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::ranges::sort(values);
    // For 10, 20, 30, 40 and q 0.9 the rank is 2.7, so the result is 37.
    const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // The last value has no upper neighbour and serves as its own.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

double Median(std::vector<double> values) {
    return Quantile(std::move(values), 0.5);
}

} // namespace roomfall
