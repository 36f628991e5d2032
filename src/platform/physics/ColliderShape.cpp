/*
 * Builds the two solid kinds and derives their bounds and thickness. The factories tidy their
 * input so that later tests can rely on unit rotations and non-negative sizes.
 */
#include "physics/ColliderShape.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

namespace roomfall {

ColliderShape ColliderShape::Sphere(glm::vec3 center, float radius) {
    // A zero segment lets spheres share all the capsule code.
    return Capsule(center, glm::vec3(0.0f), radius);
}

ColliderShape ColliderShape::Capsule(glm::vec3 center, glm::vec3 halfSegment, float radius) {
    ColliderShape shape;
    shape.ShapeKind = Kind::Capsule;
    shape.Center = center;
    shape.HalfSegment = halfSegment;
    shape.Radius = std::max(radius, 0.0f);
    return shape;
}

ColliderShape ColliderShape::Box(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents) {
    ColliderShape shape;
    shape.ShapeKind = Kind::Box;
    shape.Center = center;
    shape.Rotation = glm::normalize(rotation);
    shape.HalfExtents = glm::abs(halfExtents);
    return shape;
}

glm::vec3 ColliderShape::BoxAxis(int axis) const {
    glm::vec3 local(0.0f);
    local[axis] = 1.0f;
    return Rotation * local;
}

Bounds ColliderShape::WorldBounds() const {
    if (IsBox()) {
        glm::mat3 axes = glm::mat3_cast(Rotation);
        glm::vec3 reach(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Each turned axis adds its absolute reach: a box with half extents of 1 turned 45
            // degrees about z reaches about 1.414 along x and y.
            reach += glm::abs(axes[axis]) * HalfExtents[axis];
        }
        return {Center - reach, Center + reach};
    }
    glm::vec3 reach = glm::abs(HalfSegment) + glm::vec3(Radius);
    return {Center - reach, Center + reach};
}

// PhysicsWorld sizes a body's steps from this, so too large a value would let bodies skip through
// walls.
float ColliderShape::SmallestExtent() const {
    if (IsBox()) {
        return 2.0f * std::min({HalfExtents.x, HalfExtents.y, HalfExtents.z});
    }
    return 2.0f * Radius;
}

// Returns a moved copy, leaving the original as the fixed start that offsets are measured from.
ColliderShape ColliderShape::Translated(glm::vec3 offset) const {
    ColliderShape moved = *this;
    moved.Center += offset;
    return moved;
}

} // namespace roomfall
