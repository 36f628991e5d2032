#pragma once

#include <glm/vec2.hpp>

namespace roomfall {

// How the portrait game screen sits in a window of any size: scaled by the same factor in x and
// y as far as the window allows, centred, with bars filling the rest. Window coordinates count
// pixels from the window's top-left corner, y down, as window systems report them.
class Letterbox {
public:
    explicit Letterbox(glm::ivec2 windowSize);

    // The part of the window that shows the game screen: its top-left corner and its size.
    glm::ivec2 Origin() const { return _origin; }
    glm::ivec2 Size() const { return _size; }
    // The same part with its corner counted from the window's bottom-left, as GL viewports are.
    glm::ivec2 BottomLeftOrigin() const { return {_origin.x, _windowSize.y - _origin.y - _size.y}; }

    // A window point in game-screen pixels (origin bottom-left, y up); points on the bars are
    // held to the nearest edge of the screen.
    glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;

private:
    glm::ivec2 _windowSize;
    glm::ivec2 _origin;
    glm::ivec2 _size;
};

} // namespace roomfall
