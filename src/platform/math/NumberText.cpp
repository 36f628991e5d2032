#include "math/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace roomfall {
namespace {

// Room for the longest plain text of a float (a sign, "0." and 45 decimals for the smallest
// subnormal, or 39 digits for the largest value) and for any double printed with an exponent.
constexpr std::size_t TextCapacity = 64;

template <typename Number> std::string ShortestRoundTrip(Number value, std::chars_format format) {
    if (value == 0) {
        value = 0;
    }
    std::array<char, TextCapacity> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string ShortestText(float value) {
    return ShortestRoundTrip(value, std::chars_format::fixed);
}

std::string DamageText(float damage) {
    const double rounded = std::nearbyint(static_cast<double>(damage) * 10.0) / 10.0;
    const bool positional = std::fabs(rounded) < 1e15;
    return ShortestRoundTrip(rounded, positional ? std::chars_format::fixed : std::chars_format::scientific);
}

} // namespace roomfall
