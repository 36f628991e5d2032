#include "math/Rounding.h"

#include <cmath>
#include <limits>

namespace roomfall {

int RoundHalfToEven(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Computed in double so that both limits of int are exactly representable.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded <= std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    if (rounded >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(rounded);
}

float RoundHalfToEvenFloat(float value) {
    return std::nearbyint(value);
}

} // namespace roomfall
