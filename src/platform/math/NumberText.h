#pragma once

#include <string>

namespace roomfall {

// Number texts for labels. They always use '.' as the decimal separator, whatever the
// machine's locale, so that a run prints the same everywhere.

// The shortest decimal text that reads back as the same float, in plain positional notation,
// never with an exponent: 12.9 → "12.9", 100 → "100", 0.1 → "0.1", 1e-7 → "0.0000001".
// Floats too large to have a fraction print all their exact digits (no run of zeros in their
// place would be shorter): 1e10 → "10000000000", 1e20 → "100000002004087734272".
// Negative zero shows as "0"; NaN and infinities show as "nan", "inf" and "-inf".
std::string ShortestText(float value);

// A damage number: the float's exact (double) value times 10, rounded half to even, divided by
// 10, then printed as the shortest text that reads back as that double: 12.5 → "12.5",
// 12.0 → "12", 12.25 → "12.2", 12.35 → "12.4" (12.35f lies just above 12.35). Plain positional
// notation below 1e15, the exponent form from there on. A result of negative zero shows as "0".
std::string DamageText(float damage);

} // namespace roomfall
