/*
 * Turns what the scene holds at the moment into one goal for the autopilot: wait, walk, stand in a
 * box or hold near a point. Next chooses between the fork and the room logic, and InFork falls
 * through to InRoom when no finish marker, offered door or enabled chosen door applies. The scene
 * is read afresh on every call; what lasts between calls is the fork, the door chosen for it and
 * the level whose boss door was taken, so a choice is not redrawn while it still stands.
 * ChooseDoor must fill _offers before ChosenOffer reads it.
 */
#include "autoplay/LevelGoals.h"

#include "enemies/EnemyController.h"
#include "level/DoorDefault.h"
#include "level/HealArea.h"
#include "level/LevelController.h"
#include "level/RoomBoss.h"
#include "level/RoomController.h"
#include "level/RoomDanger.h"
#include "level/RoomFork.h"
#include "level/RoomUnlockDoor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerController.h"
#include "presentation/HealthBar.h"
#include "progression/Shop.h"
#include "progression/ShopCardUpgrade.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace roomfall {

namespace {

// A door without a stand box offers nothing, so code that gets a door through this test may
// dereference its StandBox().
bool OffersChoice(const RoomUnlockDoor& door) {
    const BoxCollider* box = door.StandBox();
    return door.Enabled() && door.Owner().ActiveInHierarchy() && box && box->Owner().ActiveSelf();
}

// What a door's sign tells of its room: 0 for a room without enemies, else its rank.
int Danger(const RoomData* room) {
    if (!room) {
        return 0;
    }
    const GameObject* prefab = room->RoomPrefab.Get();
    // The floor of 1 keeps a fight of rank 0 or below from looking like a room without enemies.
    return prefab && prefab->GetComponent<EnemyController>() ? std::max(1, room->Rank) : 0;
}

bool IsBossRoom(const RoomData* room) {
    const GameObject* prefab = room ? room->RoomPrefab.Get() : nullptr;
    return prefab && prefab->GetComponent<RoomBoss>();
}

bool Heals(const RoomData* room) {
    const GameObject* prefab = room ? room->RoomPrefab.Get() : nullptr;
    return prefab && prefab->GetComponentInChildren<HealArea>(true);
}

// The player's health as a share of the health bar's maximum, as the HUD shows it; 1 without one.
float HealthShare(const Scene& scene) {
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    const HealthBar* bar = scene.FindObjectOfType<HealthBar>();
    // The fallback of 1 reads as full health, so neither the shelter nor the boss threshold is
    // triggered by a missing bar or a maximum of zero.
    return player && bar && bar->MaxHP() > 0.0f ? player->Health() / bar->MaxHP() : 1.0f;
}

glm::vec3 Through(const DoorDefault& door, float distance) {
    const Transform& transform = door.Owner().GetTransform();
    return transform.Position() + distance * transform.Forward();
}

} // namespace

bool InsideBox(const BoxCollider& box, glm::vec3 point, float margin) {
    const Transform& transform = box.Owner().GetTransform();
    // The inverse rotation brings the offset into the box's own axes, where the sides can be
    // compared one by one however the box is turned.
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (point - transform.Position());
    const glm::vec3 half = 0.5f * box.Size();
    // A size of 3 with a margin of 0.4 leaves 1.1 each way; a margin beyond the half size is
    // clamped, leaving just the middle on that axis.
    const float x = std::max(half.x - margin, 0.0f);
    const float z = std::max(half.z - margin, 0.0f);
    return std::abs(local.x) <= x && std::abs(local.z) <= z;
}

AutopilotGoal LevelGoals::Next(const Scene& scene, glm::vec3 player) {
    const LevelController* level = scene.FindObjectOfType<LevelController>();
    if (!level) {
        return {};
    }
    if (level->RoomCurrent() % 2 == 1) {
        return InFork(scene, *level, player);
    }
    return InRoom(scene, *level);
}

AutopilotGoal LevelGoals::InFork(const Scene& scene, const LevelController& level, glm::vec3 player) {
    // Looked at before the doors, so an active finish marker wins over any door still on offer.
    for (const RoomFork* fork : scene.FindObjectsOfType<RoomFork>()) {
        const GameObject* finish = fork->Finish();
        if (!fork->IsFinish() && finish && finish->ActiveInHierarchy()) {
            return {AutopilotGoal::Kind::Walk, finish->GetTransform().Position()};
        }
    }
    if (RoomUnlockDoor* door = ChooseDoor(scene, level, player)) {
        const BoxCollider* box = door->StandBox();
        return {AutopilotGoal::Kind::Stand, box->Owner().GetTransform().Position(), box};
    }
    // Reached when no door offers a choice any more. ChooseDoor leaves _choice untouched in that
    // case, which is how the door taken earlier is still known here; until it opens the default
    // goal, Wait, is returned.
    if (const RoomUnlockDoor* chosen = _choice.Get(); chosen && chosen->Enabled()) {
        if (chosen->IsDoorOpen()) {
            return {AutopilotGoal::Kind::Walk, Through(*chosen, ThroughDistance)};
        }
        return {};
    }
    return InRoom(scene, level);
}

AutopilotGoal LevelGoals::InRoom(const Scene& scene, const LevelController& level) {
    const RoomController* room = level.ActiveRoom();
    // The exit can be non-null only if the room is, and the code below dereferences the room on
    // the strength of that.
    const DoorDefault* exit = room ? room->LockDoor() : nullptr;
    if (!exit || !exit->Enabled()) {
        return {};
    }
    if (const Shop* shop = ShopToVisit(scene, *room); shop && !exit->IsLocked()) {
        const BoxCollider* box = shop->Box();
        return {AutopilotGoal::Kind::Stand, box->Owner().GetTransform().Position(), box};
    }
    // A danger room is done by coming near its exit: walk on toward it.
    if (exit->IsLocked() && dynamic_cast<const RoomDanger*>(room)) {
        return {AutopilotGoal::Kind::Walk, exit->Owner().GetTransform().Position()};
    }
    // Danger rooms have to be handled before this, or they would be held halfway and never
    // approach the exit. With the entrance at z 0 and the exit at z 20 the hold point is at z 10.
    if (exit->IsLocked()) {
        const glm::vec3 entrance = room->Owner().GetTransform().Position();
        return {AutopilotGoal::Kind::Hold,
                glm::mix(entrance, exit->Owner().GetTransform().Position(), HoldShare)};
    }
    return {AutopilotGoal::Kind::Walk, Through(*exit, ThroughDistance)};
}

const Shop* LevelGoals::ShopToVisit(const Scene& scene, const RoomController& room) {
    const Shop* shop = room.Owner().GetComponentInChildren<Shop>(true);
    // The goal made from the shop needs its box, so a shop without one is not reported.
    if (!shop || !shop->Box()) {
        return nullptr;
    }
    // A shop that has opened its panel has been visited: the buying is done in the panel.
    if (shop->OpenCount() > 0) {
        return nullptr;
    }
    const ShopCardUpgrade* offer = scene.FindObjectOfType<ShopCardUpgrade>(true);
    const float cash = scene.Services().Store.GetFloat(PlayerCashKey);
    // Cash equal to the cost is enough; an offer with no limit left is not worth the walk.
    return offer && offer->Limit() > 0 && cash >= offer->Cost() ? shop : nullptr;
}

RoomUnlockDoor* LevelGoals::ChosenOffer(const Scene& scene, const LevelController& level,
                                        const RoomFork& fork) {
    const float health = HealthShare(scene);
    const bool hurt = health < ShelterShare;
    // Lower is better: a door's place in the order of wishes, then its rank among equals.
    auto cost = [&](const RoomData* room) {
        const int danger = Danger(room);
        if (hurt) {
            // While hurt, a healing room costs 0, one without enemies 1, and fights start at 3 for
            // rank 1, so any shelter beats any fight.
            return Heals(room) ? 0 : danger == 0 ? 1 : 2 + danger;
        }
        // Unhurt, a fight costs its rank, and 1000 puts a room without enemies behind every fight
        // of a lower rank than that.
        return danger > 0 ? danger : 1000;
    };
    std::vector<RoomUnlockDoor*> best;
    int bestCost = 0;
    // The fork's list is walked rather than _offers because it pairs each door with its room;
    // doors not on offer now are skipped.
    for (const auto& [door, room] : fork.Rooms()) {
        if (!door || std::find(_offers.begin(), _offers.end(), door.Get()) == _offers.end()) {
            continue;
        }
        // Boss rooms never enter the cost comparison: one is either taken at once, whatever has
        // been collected so far, or left out.
        if (IsBossRoom(room)) {
            if (_bossLevel.Get() == &level || health < BossShare) {
                continue;
            }
            // Kept only to be compared: the weak handle reads empty once the level's scene is gone.
            _bossLevel = const_cast<LevelController*>(&level);
            return door.Get();
        }
        const int doorCost = cost(room);
        // A strictly lower cost restarts the list and an equal one joins it: costs 3, 2, 2 end
        // with the last two doors.
        if (best.empty() || doorCost < bestCost) {
            best.clear();
            bestCost = doorCost;
        }
        if (doorCost == bestCost) {
            best.push_back(door.Get());
        }
    }
    // Happens when every offer was a boss room passed by; some door must still be taken, and
    // ChooseDoor has made sure that _offers is not empty.
    if (best.empty()) {
        best = _offers;
    }
    // The index relies on Range leaving out its upper bound: for two doors it must be 0 or 1. The
    // generator is called even when a single door is left.
    return best[static_cast<std::size_t>(_random.Range(0, static_cast<int>(best.size())))];
}

RoomUnlockDoor* LevelGoals::ChooseDoor(const Scene& scene, const LevelController& level, glm::vec3 player) {
    _offers.clear();
    RoomFork* nearest = nullptr;
    float nearestDistance = 0.0f;
    // The fork is found through its closest offering door; doors with no fork above them are
    // ignored.
    for (RoomUnlockDoor* door : scene.FindObjectsOfType<RoomUnlockDoor>()) {
        if (!OffersChoice(*door)) {
            continue;
        }
        RoomFork* fork = door->Owner().GetComponentInParent<RoomFork>();
        const float distance = glm::distance(door->Owner().GetTransform().Position(), player);
        if (fork && (!nearest || distance < nearestDistance)) {
            nearest = fork;
            nearestDistance = distance;
        }
    }
    if (!nearest) {
        return nullptr;
    }
    for (const auto& [door, room] : nearest->Rooms()) {
        if (door && OffersChoice(*door)) {
            _offers.push_back(door.Get());
        }
    }
    if (_offers.empty()) {
        return nullptr;
    }
    // Draws again only when the fork is a new one, the chosen door is gone or it no longer offers
    // a choice. Otherwise the earlier door is kept, so the goal does not jump between equal doors
    // from call to call.
    if (_fork.Get() != nearest || !_choice ||
        std::find(_offers.begin(), _offers.end(), _choice.Get()) == _offers.end()) {
        _fork = nearest;
        _choice = ChosenOffer(scene, level, *nearest);
    }
    return _choice.Get();
}

} // namespace roomfall
