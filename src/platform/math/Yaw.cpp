/*
 * Converts headings in degrees to directions and rotations and back, with radians used only
 * inside.
 */
#include "math/Yaw.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace roomfall {

float YawOf(glm::vec3 direction) {
    // Passing x first measures from +z: (1, 0, 0) gives 90.
    return glm::degrees(std::atan2(direction.x, direction.z));
}

glm::vec3 DirectionForYaw(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

glm::quat YawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace roomfall
