#pragma once

#include <glm/vec2.hpp>

namespace roomfall {

// The game's screen in pixels: portrait, origin at the bottom-left corner, y growing upward.
// Windows of another size are mapped onto it by the app.
constexpr float ScreenWidth = 540.0f;
constexpr float ScreenHeight = 960.0f;

// Whether a point lies on the screen, edges included.
constexpr bool IsOnScreen(glm::vec2 point) {
    return point.x >= 0.0f && point.x <= ScreenWidth && point.y >= 0.0f && point.y <= ScreenHeight;
}

} // namespace roomfall
