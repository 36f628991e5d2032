#pragma once

#include <glm/vec3.hpp>

namespace roomfall {

class Collider;

// Where a ray struck a collider: the point on its surface, the surface's outward normal there and
// the distance from the ray's origin.
struct RaycastHit {
    Collider* HitCollider = nullptr;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
};

} // namespace roomfall
