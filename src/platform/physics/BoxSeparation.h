#pragma once

#include "physics/ColliderShape.h"

#include <glm/vec3.hpp>

namespace roomfall {

// How two oriented boxes lie against each other by the separating-axis test over the fifteen
// candidate axes (the face normals of both and the cross products of their edges).
struct BoxSeparation {
    // Some axis keeps them apart (touching boxes are not apart).
    bool Separated = false;
    // When not apart: the axis of least overlap, pointing from the first box toward the second,
    // and the overlap along it, so moving the first box by -Axis × Depth separates them.
    glm::vec3 Axis{0.0f};
    float Depth = 0.0f;

    static BoxSeparation Measure(const ColliderShape& first, const ColliderShape& second);
};

} // namespace roomfall
