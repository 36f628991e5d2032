/*
 * Replaces the single sinking leaf with two that slide apart, keeping the base door's decisions,
 * lights and sound. The base starts "DoorOpen" and "DoorClose" by name, and as these are virtual
 * the overrides here move both leaves. DoorDone adds the fork: after the base has finished the
 * door, it widens or narrows the view and activates the fork.
 */
#include "level/DoorDoubleDefault.h"

#include "level/LevelController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"

namespace roomfall {

namespace {

constexpr glm::vec3 WorldRight{1.0f, 0.0f, 0.0f};

} // namespace

void DoorDoubleDefault::Describe(TypeBuilder& type) {
    DoorDefault::Describe(type);
    type.Field("_doorL", &DoorDoubleDefault::_doorL).Field("_doorR", &DoorDoubleDefault::_doorR);
}

// Does not call the base version, so it must find the player itself; without one, the inherited
// OnTick does nothing. Either leaf may be missing, and the other still moves.
void DoorDoubleDefault::OnStart() {
    _player = GetScene().FindObjectOfType<PlayerController>(true);
    if (const GameObject* left = _doorL.Get()) {
        _doorLPositionDefault = left->GetTransform().LocalPosition();
        _doorLPositionOpen = _doorLPositionDefault - SlideDistance * WorldRight;
    }
    if (const GameObject* right = _doorR.Get()) {
        _doorRPositionDefault = right->GetTransform().LocalPosition();
        _doorRPositionOpen = _doorRPositionDefault + SlideDistance * WorldRight;
    }
}

void DoorDoubleDefault::DoorDone() {
    // The base runs first, so on a door flagged for both room and fork, the fork's field of view
    // replaces the room's 83. The base disables the door, but the rest of this call still runs.
    DoorDefault::DoorDone();
    if (!_isForkRoom) {
        return;
    }
    if (PlayerController* player = _player.Get()) {
        player->SetCameraFoV(ForkFieldOfView);
    }
    if (auto* level = GetScene().FindObjectOfType<LevelController>()) {
        level->ActivateFork();
    }
}

void DoorDoubleDefault::DoorOpen() {
    StepToward(_doorL.Get(), _doorLPositionOpen, OpenShare);
    StepToward(_doorR.Get(), _doorRPositionOpen, OpenShare);
}

void DoorDoubleDefault::DoorClose() {
    StepToward(_doorL.Get(), _doorLPositionDefault, CloseShare);
    StepToward(_doorR.Get(), _doorRPositionDefault, CloseShare);
}

} // namespace roomfall
