/*
 * Supplies a sphere's world shape, worked out from the transform and the radius at each call.
 */
#include "physics/SphereCollider.h"

#include "scene/ComponentRegistry.h"
#include "scene/Transform.h"

#include <algorithm>
#include <glm/common.hpp>

namespace roomfall {

void SphereCollider::Describe(TypeBuilder& type) {
    Collider::Describe(type);
    type.Field("_radius", &SphereCollider::_radius).Within(0, 1000);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    // A radius of 0.5 under scale (-2, 1, 1) becomes 1; without the absolute value the mirrored
    // axis would lose to the others.
    return ColliderShape::Sphere(WorldCenter(), _radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace roomfall
