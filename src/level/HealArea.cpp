/*
 * Runs a repeating timed check that heals the player while the area's box overlaps them. OnStart
 * finds the player and the box, raises the heal by the room's rank, and then starts the repeating
 * call, so the first check already uses the raised amount. The box is looked up again in world
 * space at each check, so the area may move or turn.
 */
#include "level/HealArea.h"

#include "level/RoomController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/RankGrowth.h"
#include "vocabulary/SceneContract.h"

namespace roomfall {

void HealArea::Describe(TypeBuilder& type) {
    type.Field("_tick", &HealArea::_tick)
        .Within(0.01, 1000.0)
        .Field("_healPerTick", &HealArea::_healPerTick)
        .Field("_healPerTickBoostRank", &HealArea::_healPerTickBoostRank)
        .Method("Healing", &HealArea::Healing)
        .TimedCall("Healing")
        .Needs<BoxCollider>();
}

void HealArea::OnStart() {
    _playerController = GetScene().FindObjectOfType<PlayerController>(true);
    _box = Owner().GetComponent<BoxCollider>();
    UgpradeHeal();
    InvokeRepeating("Healing", 0.0f, _tick);
}

void HealArea::UgpradeHeal() {
    const RoomController* room = RoomController::Nearest(Owner());
    // The result overwrites the base amount, so a further call builds on the raised value. An area
    // with no room near it counts as rank 1.
    _healPerTick = RankGrowth(room ? room->Rank() : 1).Stepped(_healPerTick, _healPerTickBoostRank);
}

void HealArea::Healing() {
    if (PlayerController* player = _playerController.Get(); player && PlayerInBox()) {
        player->RestoreHealth(_healPerTick);
    }
}

bool HealArea::PlayerInBox() {
    const BoxCollider* box = _box.Get();
    if (!box) {
        return false;
    }
    const ColliderShape shape = box->WorldShape();
    // The count alone decides; _found is a member so that its storage can be reused between
    // checks.
    return GetScene().GetSystem<PhysicsWorld>()->OverlapBox(shape.Center, shape.HalfExtents, shape.Rotation,
                                                            Layers::PlayerMask, _found) > 0;
}

} // namespace roomfall
