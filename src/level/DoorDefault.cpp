/*
 * Sinks a door leaf as the player comes near, raises it when they go away, and shuts it and stops
 * watching once they have walked through. OnTick decides from the distance and calls
 * StartDoorOpen, StartDoorClose or DoorDone. These start a repeating DoorOpen or DoorClose, which
 * moves the leaf a share of the way at each step. A locked door skips the decision altogether.
 */
#include "level/DoorDefault.h"

#include "level/LevelController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"

#include <glm/geometric.hpp>

namespace roomfall {

namespace {

// Nearer than this, the direction to the player is taken as zero, because dividing by a length
// close to 0 gives nothing usable.
constexpr float SameSpotDistance = 1e-5f;
constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

} // namespace

void DoorDefault::Describe(TypeBuilder& type) {
    // The timed call names must match the strings passed to StartMotion, which starts and cancels
    // the calls by name.
    type.Field("_ledOn", &DoorDefault::_ledOn)
        .Field("_ledOff", &DoorDefault::_ledOff)
        .Field("_isActivateRoom", &DoorDefault::_isActivateRoom)
        .Field("_isForkRoom", &DoorDefault::_isForkRoom)
        .Field("_door", &DoorDefault::_door)
        .Method("DoorOpen", &DoorDefault::DoorOpen)
        .Method("DoorClose", &DoorDefault::DoorClose)
        .TimedCall("DoorOpen")
        .TimedCall("DoorClose");
}

void DoorDefault::OnCreate() {
    _audio = Owner().GetComponent<AudioSource>();
}

void DoorDefault::OnStart() {
    if (_door) {
        _positionDefault = _door->GetTransform().LocalPosition();
        // Both positions are local to the leaf's parent and are read once, so the leaf has to
        // stand shut when this runs.
        _positionOpen = _positionDefault - SinkDepth * WorldUp;
    }
    _player = GetScene().FindObjectOfType<PlayerController>(true);
}

void DoorDefault::LockState(bool locked) {
    _isLock = locked;
    if (GameObject* on = _ledOn.Get()) {
        on->SetActive(!locked);
    }
    if (GameObject* off = _ledOff.Get()) {
        off->SetActive(locked);
    }
}

void DoorDefault::OnTick() {
    if (_isLock || !_player) {
        return;
    }
    const glm::vec3 door = Owner().GetTransform().Position();
    const glm::vec3 player = _player->Owner().GetTransform().Position();
    const float distance = glm::distance(door, player);
    if (distance >= OpenDistance) {
        if (_isDoorOpen) {
            StartDoorClose();
        }
        return;
    }
    if (!_isDoorOpen) {
        StartDoorOpen();
        return;
    }
    if (IsPassed(player - door, distance)) {
        _player->RefeshCameraOffset(Owner());
        DoorDone();
    }
}

bool DoorDefault::IsPassed(glm::vec3 toPlayer, float distance) const {
    const glm::vec3 direction = distance < SameSpotDistance ? glm::vec3(0.0f) : toPlayer / distance;
    // OnTick has already returned at OpenDistance or beyond, so this holds only on the door's
    // forward side, between PassDistance and OpenDistance. A zero direction gives a dot product of
    // 0 and does not count as passed.
    return glm::dot(Owner().GetTransform().Forward(), direction) > 0.0f && distance > PassDistance;
}

void DoorDefault::PlaySound() {
    if (AudioSource* audio = _audio.Get()) {
        audio->Stop();
        audio->Play();
    }
}

void DoorDefault::StartMotion(const char* method, const char* opposite) {
    // Without the cancel, both repeating calls would run and pull the leaf toward opposite ends.
    CancelInvoke(opposite);
    InvokeRepeating(method, 0.0f, StepPeriod);
}

void DoorDefault::StartDoorOpen() {
    PlaySound();
    _isDoorOpen = true;
    StartMotion("DoorOpen", "DoorClose");
}

void DoorDefault::StartDoorClose() {
    PlaySound();
    _isDoorOpen = false;
    StartMotion("DoorClose", "DoorOpen");
}

void DoorDefault::DoorDone() {
    PlaySound();
    StartMotion("DoorClose", "DoorOpen");
    if (_isActivateRoom) {
        if (PlayerController* player = _player.Get()) {
            player->SetCameraFoV(RoomFieldOfView);
        }
        if (auto* level = GetScene().FindObjectOfType<LevelController>()) {
            level->ActivateRoom();
        }
    }
    if (GameObject* on = _ledOn.Get()) {
        on->SetActive(false);
    }
    if (GameObject* off = _ledOff.Get()) {
        off->SetActive(true);
    }
    // The repeating close outlives the ticks, so the door stays shut.
    SetEnabled(false);
}

void DoorDefault::DoorOpen() {
    StepToward(_door.Get(), _positionOpen, OpenShare);
}

void DoorDefault::DoorClose() {
    StepToward(_door.Get(), _positionDefault, CloseShare);
}

void DoorDefault::StepToward(GameObject* leaf, glm::vec3 target, float share) {
    if (!leaf) {
        return;
    }
    Transform& transform = leaf->GetTransform();
    const glm::vec3 position = transform.LocalPosition();
    // With a share of 0.5, a leaf 2 units away moves 1, then 0.5, then 0.25, slowing as it nears
    // the target. A share between 0 and 1 keeps it from overshooting.
    transform.SetLocalPosition(position + (target - position) * share);
}

} // namespace roomfall
