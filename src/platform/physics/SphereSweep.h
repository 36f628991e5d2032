#pragma once

#include "physics/ColliderShape.h"
#include "physics/RayEntry.h"

#include <glm/vec3.hpp>
#include <optional>

namespace roomfall {

// Where a sphere of `radius` that starts at `origin` and moves along the unit vector `direction`
// first touches a solid: how far its centre has moved by then, and the solid's outward normal at
// the point of contact. A sphere that touches the solid where it starts meets it at distance 0,
// with the normal facing back along the motion. None when the solid lies off or behind its path.
//
// Moving a sphere against a solid is casting a ray against the solid grown by the radius: a
// capsule grows into a fatter capsule, a box into a box with rounded edges, which is the union of
// the box grown across each pair of faces and a capsule along each of its twelve edges.
std::optional<RayEntry> SweepSphere(const ColliderShape& shape, float radius, glm::vec3 origin,
                                    glm::vec3 direction);

} // namespace roomfall
