/*
 * Hurts the player through damage boxes that each keep their own wait. OnStart finds the player
 * and calls Init, which scales damage and speed and readies the boxes; OnTick then counts the
 * waiting boxes up and tests the ready ones against the physics world. The turning hazards extend
 * Init and OnTick with their movement and call these versions for the rest.
 */
#include "level/DangerController.h"

#include "level/RoomController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/RankGrowth.h"

#include <algorithm>

namespace roomfall {

void DangerController::CollisionData::Describe(TypeBuilder& type) {
    type.Field("Collision", &CollisionData::Collision);
}

void DangerController::Describe(TypeBuilder& type) {
    type.Field("_minRank", &DangerController::_minRank)
        .Field("_mask", &DangerController::_mask)
        .Field("_damage", &DangerController::_damage)
        .Field("_damageBoostRank", &DangerController::_damageBoostRank)
        .Field("_speed", &DangerController::_speed)
        .Field("_speedBoostRank", &DangerController::_speedBoostRank)
        .Field("_damageInterval", &DangerController::_damageInterval)
        .Field("_collisions", &DangerController::_collisions);
}

void DangerController::OnStart() {
    _playerController = GetScene().FindObjectOfType<PlayerController>(true);
    Init();
}

void DangerController::Init() {
    _roomController = RoomController::Nearest(Owner());
    const RankGrowth growth(_roomController ? _roomController->Rank() : 1, RankGrowth::HazardStart);
    // The scaled value replaces the one from the content, so Init is meant to run once per hazard;
    // a second call would scale it again. A hazard with no room near it counts as rank 1.
    _damage = growth.Scaled(_damage, _damageBoostRank);
    _speed = growth.Scaled(_speed, _speedBoostRank);
    for (CollisionData& entry : _collisions) {
        entry.Interval = _damageInterval;
    }
    _isReady = true;
}

void DangerController::OnTick() {
    if (!_isReady) {
        return;
    }
    const float delta = GetScene().GetTime().DeltaTime();
    for (CollisionData& entry : _collisions) {
        // With an interval of 1 and frames of 0.4 seconds, a box that has hit goes 0, 0.4, 0.8, 1
        // and is tested again on the fourth frame, as the frame that completes the wait still
        // skips the test.
        if (entry.Interval < _damageInterval) {
            entry.Interval = std::min(entry.Interval + delta, _damageInterval);
            continue;
        }
        const BoxCollider* box = entry.Collision.Get();
        if (box && Overlaps(*box)) {
            if (PlayerController* player = _playerController.Get()) {
                player->GetDamage(_damage, Owner().Name());
            }
            ++_hits;
            _damageDealt += _damage;
            entry.Interval = 0.0f;
        }
    }
}

ColliderShape DangerController::ShapeAfter(const BoxCollider& box, float) const {
    return box.WorldShape();
}

bool DangerController::Overlaps(const BoxCollider& box) {
    const ColliderShape shape = box.WorldShape();
    return GetScene().GetSystem<PhysicsWorld>()->OverlapBox(shape.Center, shape.HalfExtents, shape.Rotation,
                                                            Mask(), _found) > 0;
}

} // namespace roomfall
