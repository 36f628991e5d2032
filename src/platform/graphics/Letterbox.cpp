/*
 * Fits the game screen into a window. The constructor derives the scale, screen size and centred
 * rectangle, which WindowToScreen uses to map points back; StartingWindowSize needs none of them.
 */
#include "graphics/Letterbox.h"

#include "input/ScreenSpace.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace roomfall {

namespace {

// The share of the usable desktop a starting window may take.
constexpr float DesktopShare = 0.9f;

glm::ivec2 Rounded(glm::vec2 size) {
    return {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

} // namespace

Letterbox::Letterbox(glm::ivec2 windowSize) : _windowSize(glm::max(windowSize, glm::ivec2(1))) {
    const glm::vec2 window(_windowSize);
    const glm::vec2 reference =
        window.x > window.y ? glm::vec2(ScreenHeight, ScreenWidth) : glm::vec2(ScreenWidth, ScreenHeight);
    _scale = std::min(window.x / reference.x, window.y / reference.y);
    // A 1080 x 2700 window has scale 2 and grows to 540 x 1350; the cap of 540 * 21 / 9 cuts that
    // to 540 x 1260, so `_size` is 1080 x 2520 and `_origin` is (0, 90).
    const glm::vec2 grown = window / _scale;
    const glm::vec2 screen = glm::min(grown, glm::vec2(std::min(grown.x, grown.y) * MaxAspect));
    _size = glm::clamp(Rounded(screen * _scale), glm::ivec2(1), _windowSize);
    // Derived from the rounded pixel size, so it agrees with `_size` at this scale.
    _screenSize = glm::vec2(_size) / _scale;
    _origin = (_windowSize - _size) / 2;
}

glm::ivec2 Letterbox::StartingWindowSize(glm::ivec2 usableDesktop) {
    const glm::vec2 room = glm::vec2(glm::max(usableDesktop, glm::ivec2(1))) * DesktopShare;
    const float scale = std::min({1.0f, room.x / ScreenWidth, room.y / ScreenHeight});
    return glm::max(Rounded(glm::vec2(ScreenWidth, ScreenHeight) * scale), glm::ivec2(1));
}

glm::vec2 Letterbox::WindowToScreen(glm::vec2 windowPoint) const {
    const glm::vec2 inside = (windowPoint - glm::vec2(_origin)) / glm::vec2(_size);
    const glm::vec2 screen(inside.x * _screenSize.x, (1.0f - inside.y) * _screenSize.y);
    return glm::clamp(screen, glm::vec2(0.0f), _screenSize);
}

} // namespace roomfall
