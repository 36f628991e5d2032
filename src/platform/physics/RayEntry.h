#pragma once

#include "physics/ColliderShape.h"

#include <glm/vec3.hpp>
#include <optional>

namespace roomfall {

// Where a ray enters a solid: how far along the ray, and the solid's outward normal there.
struct RayEntry {
    float Distance = 0.0f;
    glm::vec3 Normal{0.0f};

    // A ray from `origin` along the unit vector `direction`. None when the ray misses the solid,
    // when the solid lies behind the origin, or when the origin lies inside it: a ray leaving a
    // solid does not hit that solid. An origin on the surface, or inside by no more than
    // StartTolerance (rounding of positions placed on a surface), enters at distance 0 when the
    // ray goes inward.
    static std::optional<RayEntry> Cast(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction);

    static constexpr float StartTolerance = 1e-4f;
};

} // namespace roomfall
