/*
 * Samples the curve into a fixed array at construction, so reading a point later is only an array
 * lookup.
 */
#include "math/CubicBezierPath.h"

#include <stdexcept>

namespace roomfall {

CubicBezierPath::CubicBezierPath(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3,
                                 std::size_t pointCount)
    : _count(pointCount) {
    // Must come before the loop, which writes into an array of MaxPoints entries.
    if (pointCount > MaxPoints) {
        throw std::invalid_argument("a curved path holds at most 64 points");
    }
    // With 4 points the step is 0.25 and t runs through 0.25, 0.5, 0.75 and 1.
    const float step = 1.0f / static_cast<float>(pointCount);
    float t = 0.0f;
    for (std::size_t point = 0; point < pointCount; ++point) {
        t += step;
        _points[point] = PointAt(t, p0, p1, p2, p3);
    }
}

glm::vec3 CubicBezierPath::PointAt(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    const float u = 1.0f - t;
    const float tt = t * t;
    const float uu = u * u;
    const float uuu = uu * u;
    const float ttt = tt * t;
    glm::vec3 point = uuu * p0;
    point += 3.0f * uu * t * p1;
    point += 3.0f * u * tt * p2;
    point += ttt * p3;
    return point;
}

} // namespace roomfall
