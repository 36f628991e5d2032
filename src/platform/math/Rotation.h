#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

// Rotations are unit quaternions; local forward is +z, right +x, up +y. Angles are in degrees.

// The rotation that turns +z to forward while keeping its up as close to up as it can. A zero
// forward gives the identity. When forward is parallel to up no roll is defined; the result is
// then the shortest turn from +z to forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

// Euler angles (x, y, z) in degrees, applied about z first, then x, then y: q = qy × qx × qz.
glm::quat FromEulerDegrees(glm::vec3 degrees);

// The Euler angles of a rotation in the same order, each in [0, 360). Looking straight up or
// down (x at 90 or 270) leaves z undefined; z is then 0 and y carries the whole turn.
glm::vec3 ToEulerDegrees(glm::quat rotation);

// The short-way spherical interpolation from a to b, t clamped to [0, 1], normalised.
glm::quat Slerp(glm::quat a, glm::quat b, float t);

// Turns from toward to by at most maxDegrees, reaching to exactly when it is within that angle.
// A maxDegrees of zero or less returns from.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);

// The angle of the smallest turn between two rotations, in [0, 180].
float AngleDegrees(glm::quat a, glm::quat b);

} // namespace roomfall
