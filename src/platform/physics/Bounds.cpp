/*
 * Plain min/max box arithmetic that gives the physics code its cheap test before exact shape
 * checks.
 */
#include "physics/Bounds.h"

#include <glm/common.hpp>

namespace roomfall {

// The comparisons are inclusive, so boxes that share just a face still intersect.
bool Bounds::Intersects(const Bounds& other) const {
    return Min.x <= other.Max.x && other.Min.x <= Max.x && Min.y <= other.Max.y && other.Min.y <= Max.y &&
           Min.z <= other.Max.z && other.Min.z <= Max.z;
}

Bounds Bounds::Expanded(float margin) const {
    return {Min - glm::vec3(margin), Max + glm::vec3(margin)};
}

Bounds Bounds::Union(const Bounds& other) const {
    return {glm::min(Min, other.Min), glm::max(Max, other.Max)};
}

} // namespace roomfall
