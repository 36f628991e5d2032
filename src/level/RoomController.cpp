/*
 * Carries a room from being told its kind, which locks the exit door, to RoomDone, which reports
 * to the level controller and unlocks the door again; rooms without a door or a level controller
 * skip those steps.
 */
#include "level/RoomController.h"

#include "level/DoorDefault.h"
#include "level/LevelController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "vocabulary/RoomData.h"

namespace roomfall {

void RoomController::Describe(TypeBuilder& type) {
    type.Field("_lockDoor", &RoomController::_lockDoor).Field("_roomData", &RoomController::_roomData);
}

RoomController* RoomController::Nearest(const GameObject& object) {
    return object.GetComponentInParent<RoomController>();
}

void RoomController::Init(const roomfall::RoomData& data) {
    // Only the record's address is kept, so the record must outlive the room.
    _roomData = &data;
    if (DoorDefault* door = _lockDoor.Get()) {
        door->LockState(true);
    }
}

void RoomController::UnlockDoor() {
    if (DoorDefault* door = _lockDoor.Get()) {
        door->LockState(false);
    }
}

void RoomController::RoomDone() {
    ++_doneCount;
    // Found when needed: a room is done once, and the level controller lives as long as the scene.
    if (auto* level = GetScene().FindObjectOfType<LevelController>()) {
        level->CompleteRoom();
    }
    // Called through the virtual method, so a room kind that overrides UnlockDoor is honoured
    // here.
    UnlockDoor();
}

const DoorDefault* RoomController::LockDoor() const {
    return _lockDoor.Get();
}

int RoomController::Rank() const {
    return _roomData ? _roomData->Rank : 1;
}

} // namespace roomfall
