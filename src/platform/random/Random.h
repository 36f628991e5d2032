#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

// The game's one seeded random source. The generator (xoshiro128**, seeded through splitmix64)
// and every mapping to ranges are written out here rather than taken from the standard library,
// whose distributions differ between library versions: the same seed gives the same numbers on
// every platform, which replays and headless runs depend on. Only exactly rounded operations
// (+, -, ×, ÷, sqrt) turn bits into floats, so the floats match too.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // Restarts the sequence as a new source with this seed would.
    void Seed(std::uint64_t seed);

    // Uniform in the half-open range [a, b), without modulo bias; a when b <= a.
    int Range(int a, int b);

    // Uniform in the closed range [a, b]; both ends can come up. With b < a the result lies in
    // [b, a]; with a == b it is a.
    float Range(float a, float b);

    // Uniform in the closed range [0, 1], in steps of 2^-24.
    float Value();

    // Uniform over the disc of radius 1 (boundary included).
    glm::vec2 InsideUnitCircle();

    // Uniform over the ball of radius 1 (boundary included).
    glm::vec3 InsideUnitSphere();

    // Uniform over the sphere of radius 1: a unit vector.
    glm::vec3 OnUnitSphere();

private:
    std::uint32_t NextBits();
    // Uniform in [0, count), count > 0, by rejection of the biased low values.
    std::uint32_t Below(std::uint64_t count);

    std::array<std::uint32_t, 4> _state{};
};

} // namespace roomfall
