#include "random/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace roomfall {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    return mixed ^ (mixed >> 31);
}

std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Value() draws one of 2^24 + 1 equally likely steps so that both 0 and 1 are included.
constexpr std::uint64_t UnitSteps = (1ull << 24) + 1;
constexpr float UnitStep = 1.0f / 16777216.0f;

} // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // Two successive splitmix64 outputs are never both zero (it is a bijection of distinct
    // counters), so the state is never the all-zero state xoshiro cannot leave.
    std::uint64_t counter = seed;
    const std::uint64_t first = SplitMix64(counter);
    const std::uint64_t second = SplitMix64(counter);
    _state = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first >> 32),
              static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second >> 32)};
}

std::uint32_t Random::NextBits() {
    const std::uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
    const std::uint32_t shifted = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

std::uint32_t Random::Below(std::uint64_t count) {
    // The lowest 2^32 mod count draws would make the low results more likely; skip them.
    const std::uint64_t skipped = (1ull << 32) % count;
    std::uint64_t bits = NextBits();
    while (bits < skipped) {
        bits = NextBits();
    }
    return static_cast<std::uint32_t>(bits % count);
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    const auto count = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + Below(count));
}

float Random::Range(float a, float b) {
    const float t = Value();
    // Weighting both ends (rather than a + (b - a) × t) gives exactly a at t = 0 and exactly b
    // at t = 1; the clamp keeps rounding from stepping outside the range.
    const float value = a * (1.0f - t) + b * t;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

float Random::Value() {
    return static_cast<float>(Below(UnitSteps)) * UnitStep;
}

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        const glm::vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

glm::vec3 Random::InsideUnitSphere() {
    while (true) {
        const glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    while (true) {
        const glm::vec3 point = InsideUnitSphere();
        const float squaredLength = glm::dot(point, point);
        // Points very near the centre have too coarse a direction to normalise well.
        if (squaredLength > 1e-6f) {
            return point / std::sqrt(squaredLength);
        }
    }
}

} // namespace roomfall
