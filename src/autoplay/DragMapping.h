#pragma once

#include "player/WalkStick.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

class Scene;

// The drag length, in screen pixels, that walks at `strength` (0 to 1) of full speed: the
// inverse of the walk's WalkStick mapping, the dead zone's edge for 0 and its full-speed
// radius for 1.
constexpr float DragLengthForStrength(float strength) {
    return WalkStick::DeadZone +
           std::clamp(strength, 0.0f, 1.0f) * (WalkStick::FullSpeedRadius - WalkStick::DeadZone);
}

// The drag, in screen pixels (y up), that walks the character along a world direction: the
// inverse of the walk's own mapping, which turns the drag's screen angle by the camera's yaw onto
// the ground. Only the direction's ground part counts; `length` is the drag's length in pixels.
glm::vec2 DragForDirection(float cameraYawDegrees, glm::vec3 direction, float length);

// The camera heading the walk reads: the main camera's yaw in degrees, 0 without a main camera.
float WalkCameraYaw(const Scene& scene);

} // namespace roomfall
