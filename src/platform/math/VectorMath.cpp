/*
 * Stateless helpers that step, blend and compare positions, each working only from its arguments.
 */
#include "math/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace roomfall {

float MoveTowards(float current, float target, float maxDelta) {
    if (maxDelta <= 0.0f) {
        return current;
    }
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return target > current ? current + maxDelta : current - maxDelta;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    const glm::vec3 toTarget = target - current;
    const float squaredDistance = glm::dot(toTarget, toTarget);
    if (squaredDistance == 0.0f) {
        return target;
    }
    if (maxDelta <= 0.0f) {
        return current;
    }
    // Comparing squares keeps the order because maxDelta is positive here, and leaves the root to
    // partial steps. From the origin to (3, 0, 4) with maxDelta 1, 25 exceeds 1 and the result is
    // (0.6, 0, 0.8).
    if (squaredDistance <= maxDelta * maxDelta) {
        return target;
    }
    return current + toTarget / std::sqrt(squaredDistance) * maxDelta;
}

float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 LevelBehind(glm::vec3 start, glm::vec3 direction, glm::vec3 origin) {
    // The dot product is the signed distance along the flight, capped at 0. Flying along +z from z
    // = 2, an origin at z = 0 gives -2 and so z = 0; one at z = 5 gives 3, capped to 0, which
    // leaves start.
    return start + direction * std::min(glm::dot(origin - start, direction), 0.0f);
}

bool ApproximatelyEqual(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 difference = a - b;
    return glm::dot(difference, difference) < 1e-10f;
}

} // namespace roomfall
