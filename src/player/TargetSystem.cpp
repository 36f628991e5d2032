/*
 * Chooses the target in two stages: a sphere query yields the nearest collider, then a ray toward
 * it decides whether it is kept. Only that nearest one is tested, so when it is blocked there is
 * no target, even if a farther one is in clear view.
 */
#include "player/TargetSystem.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "player/RangeCircle.h"
#include "vocabulary/SceneContract.h"

#include <glm/geometric.hpp>

namespace roomfall {

TargetSystem::TargetSystem(GameObject& t, float radius, std::uint32_t mask)
    : _mask(mask), _transform(t), _physics(*t.GetScene()->GetSystem<PhysicsWorld>()), _searchRadius(radius),
      _radiusRenderer(FindRangeCircle(t)) {
    // The scale must be read before UpdateRadius overwrites it, since later radii multiply this
    // original: a scale of 0.2 becomes 1.0 at radius 5, and 0.4 at radius 2.
    if (_radiusRenderer) {
        _radiusRendererScaleDefault = _radiusRenderer->GetTransform().LocalScale();
    }
    UpdateRadius(radius);
}

Collider* TargetSystem::Target() const {
    return _target.Get();
}

void TargetSystem::UpdateRadius(float radius) {
    _searchRadius = radius;
    if (_radiusRenderer) {
        _radiusRenderer->GetTransform().SetLocalScale(_radiusRendererScaleDefault * radius);
    }
}

void TargetSystem::Execute() {
    const glm::vec3 position = _transform.GetTransform().Position();
    _physics.OverlapSphere(position, _searchRadius, _mask, _found);
    // Nearest first; on a tie the collider the query listed first.
    Collider* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Collider* candidate : _found) {
        const float distance = glm::distance(position, candidate->GetTransform().Position());
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    _target = nearest;
    if (!nearest) {
        return;
    }
    const glm::vec3 offset = nearest->GetTransform().Position() - position;
    const float length = glm::length(offset);
    // A collider at the player's own position has no direction, and dividing by its length would
    // give NaN. The zero vector leaves the ray going straight up.
    const glm::vec3 direction = length > 1e-5f ? offset / length : glm::vec3(0.0f);
    if (_physics.Raycast(position + RayRise, direction + RayRise, _searchRadius, Layers::DefaultMask)) {
        _target = nullptr;
    }
}

} // namespace roomfall
