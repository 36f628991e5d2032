#pragma once

#include "physics/ColliderShape.h"

#include <glm/vec3.hpp>
#include <optional>

namespace roomfall {

// The shortest move that takes `body` out of `wall`, along the direction of least overlap; none
// when they are apart, touch, or overlap by no more than a rounding margin.
std::optional<glm::vec3> PenetrationPush(const ColliderShape& body, const ColliderShape& wall);

} // namespace roomfall
