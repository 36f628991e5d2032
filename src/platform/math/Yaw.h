#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

// Headings about the world's vertical axis (+y), in degrees: yaw 0 looks along +z, yaw 90
// along +x, so the direction for yaw θ is (sin θ, 0, cos θ).

// The yaw of a direction, atan2(x, z) in degrees, in (-180, 180]; 0 for a vertical or zero
// direction.
float YawOf(glm::vec3 direction);

// The unit ground-plane direction (sin θ, 0, cos θ) for yaw θ.
glm::vec3 DirectionForYaw(float degrees);

// The rotation about +y that turns +z to the direction for that yaw.
glm::quat YawRotation(float degrees);

} // namespace roomfall
