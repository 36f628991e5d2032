#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>

namespace roomfall {

// The curved flight of a pickup, an enemy's arcing shot, a missile or a rocket: N points of the
// cubic Bezier curve through four control points, worked out once when the flight starts.
//
// Point k (k = 1 … N) lies at parameter t_k, a running single-precision sum that starts at 0 and
// grows by 1/N before each point: the first point is at t = 1/N, not at the start, and the last
// at the accumulated sum, which is 1 up to rounding. Flights made on every machine must pass the
// same points, so the curve is evaluated in single precision in one fixed order (u = 1 − t; the
// P0 and P1 terms first, then the P2 term, then the P3 term) rather than by a library that may
// group or fuse the arithmetic differently.
//
// The points are kept in the path itself, so that a flight makes no allocation.
class CubicBezierPath {
public:
    static constexpr std::size_t MaxPoints = 64;

    // Throws std::invalid_argument for more than MaxPoints points.
    CubicBezierPath(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, std::size_t pointCount);

    // B(t) = (1 − t)³·P0 + 3(1 − t)²·t·P1 + 3(1 − t)·t²·P2 + t³·P3.
    static glm::vec3 PointAt(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);

    std::size_t Count() const { return _count; }
    glm::vec3 operator[](std::size_t index) const { return _points[index]; }
    glm::vec3 Last() const { return _points[_count - 1]; }

private:
    std::array<glm::vec3, MaxPoints> _points{};
    std::size_t _count = 0;
};

} // namespace roomfall
