#include "math/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace roomfall {
namespace {

// Room for the longest plain text of a float (a sign, "0." and 45 decimals for the smallest
// subnormal, or 39 digits for the largest value) and for any double printed with an exponent.
constexpr std::size_t TextCapacity = 64;
// Room for any double in plain notation before its decimals: a sign, 309 digits and the point.
constexpr std::size_t PlainCapacity = 311;

template <typename Number> std::string RoundTripText(Number value) {
    std::array<char, TextCapacity> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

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

std::string ExactText(float value) {
    return RoundTripText(value);
}

std::string ExactText(double value) {
    return RoundTripText(value);
}

double ShortestDecimal(float value) {
    const std::string text = RoundTripText(value);
    double decimal = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), decimal);
    return decimal;
}

std::string RoundedText(double value, int decimals) {
    decimals = std::max(decimals, 0);
    std::string text(PlainCapacity + static_cast<std::size_t>(decimals), '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

} // namespace roomfall
