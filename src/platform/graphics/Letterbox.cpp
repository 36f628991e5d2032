/*
 * Fits the game screen into a window once, at construction, and maps window points back through
 * the stored rectangle. A resized window needs a new Letterbox.
 */
#include "platform/graphics/Letterbox.h"

#include "platform/input/ScreenSpace.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace roomfall {

// At least one pixel a side, so that a window of size zero still leaves a usable divisor in
// WindowToScreen.
Letterbox::Letterbox(glm::ivec2 windowSize) : _windowSize(glm::max(windowSize, glm::ivec2(1))) {
    // The tighter side decides: a 1080 x 1080 window gives min(2, 1.125) = 1.125, hence a size of
    // 608 x 1080 and an origin of (236, 0).
    const float scale = std::min(static_cast<float>(_windowSize.x) / ScreenWidth,
                                 static_cast<float>(_windowSize.y) / ScreenHeight);
    _size = glm::clamp(glm::ivec2(static_cast<int>(std::lround(ScreenWidth * scale)),
                                  static_cast<int>(std::lround(ScreenHeight * scale))),
                       glm::ivec2(1), _windowSize);
    _origin = (_windowSize - _size) / 2;
}

glm::vec2 Letterbox::WindowToScreen(glm::vec2 windowPoint) const {
    const glm::vec2 inside = (windowPoint - glm::vec2(_origin)) / glm::vec2(_size);
    // Window y runs down and screen y up, hence the flip.
    const glm::vec2 screen(inside.x * ScreenWidth, (1.0f - inside.y) * ScreenHeight);
    return glm::clamp(screen, glm::vec2(0.0f), glm::vec2(ScreenWidth, ScreenHeight));
}

} // namespace roomfall
