#pragma once

#include "physics/ColliderShape.h"

#include <glm/vec3.hpp>

namespace roomfall {

// The nearest pair of points of two solids and their squared distance (zero where they meet).
struct ClosestPoints {
    glm::vec3 OnFirst{0.0f};
    glm::vec3 OnSecond{0.0f};
    float DistanceSquared = 0.0f;
};

glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 start, glm::vec3 end);

// Between segments [startA, endA] and [startB, endB]; either may be a single point. Parallel
// segments give one of their nearest pairs.
ClosestPoints ClosestBetweenSegments(glm::vec3 startA, glm::vec3 endA, glm::vec3 startB, glm::vec3 endB);

// Between segment [start, end] and a solid box: the exact minimum, found by minimising the
// piecewise quadratic squared distance along the segment piece by piece. Where the segment enters
// the box the pair is a common point.
ClosestPoints ClosestBetweenSegmentAndBox(glm::vec3 start, glm::vec3 end, const ColliderShape& box);

} // namespace roomfall
