/*
 * Offers the player up to three rooms and passes the chosen one to the level. OnCreate records
 * each filled door beside its kind in `_rooms`, and ActivateRoom looks the door up there, so a
 * door without an entry is ignored. SetFinishRoom turns the fork into the level's end, and OnTick
 * then waits for the player to reach the marker.
 */
#include "level/RoomFork.h"

#include "level/LevelController.h"
#include "level/RoomUnlockDoor.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerController.h"
#include "vocabulary/LevelRun.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace roomfall {

void RoomFork::Describe(TypeBuilder& type) {
    type.Field("_finish", &RoomFork::_finish).Required();
}

const GameObject* RoomFork::Finish() const {
    return _finish.Get();
}

void RoomFork::OnCreate() {
    _player = GetScene().FindObjectOfType<PlayerController>(true);
    _level = GetScene().FindObjectOfType<LevelController>(true);
    // Both must hold: a stored level total of at most 1 and current room 0. `_level` is used
    // unchecked, so a LevelController must already be in the scene.
    const bool firstForkOfGame =
        GetScene().Services().Store.GetInt(TotalLevelKey) <= 1 && _level->RoomCurrent() == 0;
    std::vector<RoomData*> shown;
    for (int slot = 0; slot < SlotCount; ++slot) {
        RoomData* room = nullptr;
        if (firstForkOfGame) {
            if (slot > 0) {
                BarSlot(slot);
                continue;
            }
            room = _level->GetRoom(FirstRoomTitle);
        } else {
            // A level with fewer kinds than doors here bars the doors it cannot fill.
            room = _level->GetRandomRoom(shown);
            if (!room) {
                BarSlot(slot);
                continue;
            }
            // The next draw is given the kinds already shown, which keeps the doors different.
            shown.push_back(room);
        }
        // Slot i of the fork is its child i: the fork's children keep the doors' order.
        auto* door = Owner().Child(slot).GetComponentInChildren<RoomUnlockDoor>(true);
        if (door && room) {
            door->SetRoom(*room);
            _rooms.emplace_back(*door, room);
        }
    }
}

void RoomFork::BarSlot(int slot) {
    if (auto* door = Owner().Child(slot).GetComponentInChildren<RoomUnlockDoor>(true)) {
        door->Bar();
    }
}

void RoomFork::SetFinishRoom() {
    _finish->SetActive(true);
    for (int slot = 0; slot < SlotCount; ++slot) {
        BarSlot(slot);
    }
}

void RoomFork::ActivateRoom(RoomUnlockDoor& door) {
    const auto chosen = std::find_if(_rooms.begin(), _rooms.end(),
                                     [&](const auto& offer) { return offer.first.Get() == &door; });
    if (chosen == _rooms.end()) {
        return;
    }
    // The dock is the door's grandparent. It is looked up before anything changes, so a door
    // without one leaves the whole fork as it was.
    GameObject* dock = door.Owner().Parent() ? door.Owner().Parent()->Parent() : nullptr;
    if (!dock) {
        return;
    }
    _level->CreateRoom(*chosen->second, *dock, &door);
    for (const auto& [offered, room] : _rooms) {
        if (RoomUnlockDoor* each = offered.Get()) {
            // The chosen door gets false and loses only its box, so it keeps ticking and can
            // notice the player passing; the others get true and stop.
            each->Disable(each != &door);
        }
    }
}

void RoomFork::OnTick() {
    if (_isFinish || !_finish->ActiveInHierarchy() || !_player) {
        return;
    }
    const glm::vec3 finish = _finish->GetTransform().Position();
    if (glm::distance(finish, _player->Owner().GetTransform().Position()) >= FinishDistance) {
        return;
    }
    // Set before the manager is looked up, so the win is reported at most once.
    _isFinish = true;
    if (auto* manager = GetScene().FindObjectOfType<LevelRun>(true)) {
        manager->EndGame(GameState::Win);
    }
}

} // namespace roomfall
