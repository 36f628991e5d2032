/*
 * Casts a ray below the player and switches the range circle only when the ground's tag state
 * changes, so other code's changes to the circle last until then.
 */
#include "player/GroundCheck.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "vocabulary/SceneContract.h"

namespace roomfall {

namespace {

constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};

} // namespace

void GroundCheck::Check(Scene& scene, const Transform& player) {
    const auto hit = scene.GetSystem<PhysicsWorld>()->Raycast(player.Position(), Down, Distance);
    _grounded = hit.has_value();
    // A miss keeps the last tag state, so the circle does not flicker over a gap.
    if (!hit) {
        return;
    }
    const bool noGravity = hit->HitCollider->Owner().CompareTag(Tags::NoGravity);
    if (noGravity != _noGravity && _rangeCircle) {
        _rangeCircle->SetActive(!noGravity);
    }
    _noGravity = noGravity;
}

} // namespace roomfall
