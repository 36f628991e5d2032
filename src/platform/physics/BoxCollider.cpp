/*
 * Turns a size and the object's transform into the oriented box that queries test, and reports
 * size changes.
 */
#include "physics/BoxCollider.h"

#include "scene/ComponentRegistry.h"
#include "scene/Transform.h"

#include <glm/common.hpp>

namespace roomfall {

void BoxCollider::Describe(TypeBuilder& type) {
    Collider::Describe(type);
    type.Field("_size", &BoxCollider::_size);
}

void BoxCollider::SetSize(glm::vec3 size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    // Size is a full length while the shape takes half extents, hence the 0.5.
    return ColliderShape::Box(WorldCenter(), transform.Rotation(),
                              0.5f * _size * glm::abs(transform.LossyScale()));
}

} // namespace roomfall
