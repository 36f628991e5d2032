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

// The shortest text that reads back as exactly the same number, for files, commands and
// messages: plain or with an exponent, whichever is shorter. 0.1 → "0.1", 100 → "100",
// 2.5e-05 → "2.5e-05", 1e+20 → "1e+20". Negative zero stays "-0"; NaN and infinities show as
// "nan", "inf" and "-inf".
std::string ExactText(float value);
std::string ExactText(double value);

// The double that the float's ExactText reads as: 0.1f → 0.1, not 0.100000001490116…, so that
// a float widened for a report or a clock keeps the value its text shows.
double ShortestDecimal(float value);

// The number rounded to at most `decimals` decimals (as printf rounds its exact value), trailing
// zeros and a bare point dropped: (2.5, 3) → "2.5", (2.9996, 3) → "3", (1234.5678, 1) → "1234.6".
// A result of "-0" shows as "0"; NaN and infinities show as "nan", "inf" and "-inf". Fewer than
// zero decimals count as zero.
std::string RoundedText(double value, int decimals);

} // namespace roomfall
