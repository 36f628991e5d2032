#pragma once

#include <glm/vec3.hpp>

namespace roomfall {

// Moves current toward target by at most maxDelta and never past it. A maxDelta of zero or
// less leaves current where it is (it never moves away from the target).
float MoveTowards(float current, float target, float maxDelta);

// The straight-line version in space: moves at most maxDelta along the line to target, never
// past it. A maxDelta of zero or less leaves current where it is.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);

// The distance between two points seen from above: across the ground (x and z), height left out.
float GroundDistance(glm::vec3 a, glm::vec3 b);

// a + (b - a) × t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);

// Where a straight flight from `start` along the unit vector `direction` is level with `origin`
// (the point of its line nearest to `origin`), when that lies behind `start`; `start` otherwise. A
// shot that leaves a muzzle ahead of its shooter is thus traced from the shooter on.
glm::vec3 LevelBehind(glm::vec3 start, glm::vec3 direction, glm::vec3 origin);

// Positions and scales count as equal when their squared distance is below 1e-10.
bool ApproximatelyEqual(glm::vec3 a, glm::vec3 b);

} // namespace roomfall
