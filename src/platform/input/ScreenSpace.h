#pragma once

#include <glm/vec2.hpp>

namespace roomfall {

// The game's reference screen in pixels: portrait, origin at the bottom-left corner, y growing
// upward. Headless runs, input scripts and the autopilot play on exactly this screen; a window of
// another shape gives the scene a screen of its own shape around it (see Letterbox), 540 wide
// and taller on a tall phone.
constexpr float ScreenWidth = 540.0f;
constexpr float ScreenHeight = 960.0f;

// Whether a point lies on the reference screen, edges included.
constexpr bool IsOnScreen(glm::vec2 point) {
    return point.x >= 0.0f && point.x <= ScreenWidth && point.y >= 0.0f && point.y <= ScreenHeight;
}

} // namespace roomfall
