#pragma once

#include <glm/vec3.hpp>

namespace roomfall {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    bool Intersects(const Bounds& other) const;
    Bounds Expanded(float margin) const;
    Bounds Union(const Bounds& other) const;
};

} // namespace roomfall
