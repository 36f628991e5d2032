#pragma once

#include "physics/Bounds.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

// A collider's solid placed in world space, the form every query and wall test works on. Two
// kinds cover every collider: an oriented box, and a capsule (the points within Radius of the
// segment Center ± HalfSegment), which is a sphere when HalfSegment is zero.
struct ColliderShape {
    enum class Kind { Box, Capsule };

    Kind ShapeKind = Kind::Capsule;
    glm::vec3 Center{0.0f};
    // Box only.
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 HalfExtents{0.0f};
    // Capsule only.
    glm::vec3 HalfSegment{0.0f};
    float Radius = 0.0f;

    static ColliderShape Sphere(glm::vec3 center, float radius);
    static ColliderShape Capsule(glm::vec3 center, glm::vec3 halfSegment, float radius);
    static ColliderShape Box(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents);

    bool IsBox() const { return ShapeKind == Kind::Box; }
    glm::vec3 SegmentStart() const { return Center - HalfSegment; }
    glm::vec3 SegmentEnd() const { return Center + HalfSegment; }
    // The box's local axis (0, 1 or 2 for x, y, z) in world space.
    glm::vec3 BoxAxis(int axis) const;

    Bounds WorldBounds() const;
    // The thinnest the solid is across any direction: a box's smallest full size, a capsule's
    // diameter.
    float SmallestExtent() const;
    ColliderShape Translated(glm::vec3 offset) const;
};

} // namespace roomfall
