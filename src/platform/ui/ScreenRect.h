#pragma once

#include <glm/vec2.hpp>

namespace roomfall {

// An axis-aligned rectangle of the game screen in pixels (origin bottom-left, y up).
struct ScreenRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    // Edges count as inside.
    bool Contains(glm::vec2 point) const {
        return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
    }
};

} // namespace roomfall
