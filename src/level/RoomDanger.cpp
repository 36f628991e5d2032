/*
 * Places hazards while the room is built, then watches the player's distance to the exit door each
 * tick to finish the room. Init fills the spots through DrawVariant, which relies on IsAllowed and
 * HazardOf to tell which templates fit the rank. OnStart finds the player that OnTick measures,
 * and _isDone keeps the finish to a single call.
 */
#include "level/RoomDanger.h"

#include "level/DangerController.h"
#include "level/DoorDefault.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace roomfall {

void RoomDanger::DangerVariant::Describe(TypeBuilder& type) {
    type.Field("Prefab", &DangerVariant::Prefab);
}

void RoomDanger::Describe(TypeBuilder& type) {
    RoomController::Describe(type);
    type.Field("_dangerVariants", &RoomDanger::_dangerVariants)
        .Field("_dangerPoints", &RoomDanger::_dangerPoints);
}

const DangerController* RoomDanger::HazardOf(const DangerVariant& variant) {
    const GameObject* prefab = variant.Prefab.Get();
    return prefab ? prefab->GetComponent<DangerController>() : nullptr;
}

bool RoomDanger::IsAllowed(const DangerVariant& variant, int rank) {
    const DangerController* hazard = HazardOf(variant);
    return hazard && hazard->RankMin() <= rank;
}

void RoomDanger::Init(const roomfall::RoomData& data) {
    // Comes first because Rank below reads the kind that the base stores.
    RoomController::Init(data);
    GameObject* points = _dangerPoints.Get();
    if (!points) {
        return;
    }
    for (std::size_t index = 0; index < points->ChildCount(); ++index) {
        const DangerVariant* variant = DrawVariant(Rank());
        // Neither the rank nor the list changes during the loop, so this happens at the first spot
        // or not at all.
        if (!variant) {
            return;
        }
        GameObject& hazard = GetScene().Instantiate(*variant->Prefab, &points->Child(index));
        // Clearing the local offset and rotation puts the hazard exactly on its spot, whatever
        // pose its template's root has. The quaternion takes w first, so this one is no rotation.
        hazard.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        hazard.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        _dangers.emplace_back(hazard.GetComponent<DangerController>());
    }
}

const RoomDanger::DangerVariant* RoomDanger::DrawVariant(int rank) {
    // The redraw loop below ends only if some variant can pass, so this test has to use the same
    // IsAllowed and rank.
    const bool anyAllowed =
        std::any_of(_dangerVariants.begin(), _dangerVariants.end(),
                    [&](const DangerVariant& variant) { return IsAllowed(variant, rank); });
    if (!anyAllowed) {
        return nullptr;
    }
    Random& random = GetScene().Services().Rng;
    const int count = static_cast<int>(_dangerVariants.size());
    const DangerVariant* variant = nullptr;
    // Rejecting and redrawing keeps the allowed variants equally likely: with four variants and
    // two allowed, each of the two comes up half the time, after two draws on average.
    do {
        variant = &_dangerVariants[static_cast<std::size_t>(random.Range(0, count))];
    } while (!IsAllowed(*variant, rank));
    return variant;
}

void RoomDanger::OnStart() {
    _player = GetScene().FindObjectOfType<PlayerController>(true);
}

void RoomDanger::OnTick() {
    const DoorDefault* door = LockDoor();
    if (_isDone || !door || !_player) {
        return;
    }
    const glm::vec3 player = _player->Owner().GetTransform().Position();
    if (glm::distance(door->Owner().GetTransform().Position(), player) < DoneDistance) {
        // RoomDone does not guard against repeats, and the player may stay near the door for many
        // ticks, so the flag is set first. A distance of exactly DoneDistance does not count yet.
        _isDone = true;
        RoomDone();
    }
}

} // namespace roomfall
