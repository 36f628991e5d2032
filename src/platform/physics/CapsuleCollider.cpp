/*
 * Builds the world capsule from radius, height and direction. The direction serves as a vector
 * index in WorldShape, so both ways of setting it go through one check first.
 */
#include "physics/CapsuleCollider.h"

#include "scene/ComponentRegistry.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"

#include <algorithm>
#include <glm/common.hpp>
#include <stdexcept>
#include <string>

namespace roomfall {

namespace {

void CheckDirection(int direction, const std::string& where) {
    if (direction < 0 || direction > 2) {
        throw std::out_of_range("capsule direction " + std::to_string(direction) + where +
                                " is not 0, 1 or 2");
    }
}

} // namespace

void CapsuleCollider::Describe(TypeBuilder& type) {
    Collider::Describe(type);
    type.Field("_radius", &CapsuleCollider::_radius)
        .Within(0, 1000)
        .Field("_height", &CapsuleCollider::_height)
        .Within(0, 1000)
        .Field("_direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Checking before the assignment leaves the old direction in place when this throws.
    CheckDirection(direction, "");
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::OnCreate() {
    // This must precede the base call, which registers the collider and so works out its
    // WorldShape at once.
    CheckDirection(_direction, " of '" + Owner().Name() + "'");
    Collider::OnCreate();
}

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    glm::vec3 scale = glm::abs(transform.LossyScale());
    int across1 = (_direction + 1) % 3;
    int across2 = (_direction + 2) % 3;
    float radius = std::max(_radius * std::max(scale[across1], scale[across2]), 0.0f);
    // Taking the cap off each end leaves the core segment: radius 0.5, height 2, direction 1 and
    // scale (1, 2, 3) give radius 1.5 and half core 2 - 1.5 = 0.5.
    float halfCore = std::max(0.5f * _height * scale[_direction] - radius, 0.0f);
    glm::vec3 axis(0.0f);
    axis[_direction] = 1.0f;
    return ColliderShape::Capsule(WorldCenter(), transform.Rotation() * axis * halfCore, radius);
}

} // namespace roomfall
