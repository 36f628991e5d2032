#include "autoplay/DragMapping.h"

#include "platform/graphics/Camera.h"
#include "platform/math/Rotation.h"
#include "platform/math/Yaw.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace roomfall {

glm::vec2 DragForDirection(float cameraYawDegrees, glm::vec3 direction, float length) {
    // The walk heads for yaw = camera yaw + 90 + atan2(-drag.y, drag.x); solved for the drag.
    const float angle = glm::radians(YawOf(direction) - cameraYawDegrees - 90.0f);
    return length * glm::vec2(std::cos(angle), -std::sin(angle));
}

float WalkCameraYaw(const Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    return camera ? ToEulerDegrees(camera->GetTransform().Rotation()).y : 0.0f;
}

} // namespace roomfall
