#pragma once

namespace roomfall {

// Rounding to the nearest whole number with halves going to the even neighbour:
// 2.5 → 2, 3.5 → 4, -2.5 → -2. Both use the default floating-point rounding mode (to nearest),
// which nothing in the game changes.

// NaN gives 0; values beyond the range of int saturate at its limits.
int RoundHalfToEven(float value);

// The same rounding kept as a float, for values that need not fit an int.
float RoundHalfToEvenFloat(float value);

} // namespace roomfall
