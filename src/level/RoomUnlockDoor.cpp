/*
 * Takes a fork's door from offer to passage. SetRoom fills the labels and the panel's text; OnTick
 * then builds up `_progressTotal` while PlayerInBox holds, until the player's view calls the bar
 * done and the parent fork is told. The fork answers through Disable, which ends the filling, and
 * the same OnTick later finishes the door once it stands open and the player has passed.
 */
#include "level/RoomUnlockDoor.h"

#include "level/DoorInfoPanel.h"
#include "level/RoomFork.h"
#include "platform/graphics/WorldText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "presentation/PlayerView.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace roomfall {

void RoomUnlockDoor::Describe(TypeBuilder& type) {
    DoorDoubleDefault::Describe(type);
    type.Field("_icon", &RoomUnlockDoor::_icon)
        .Field("_rank", &RoomUnlockDoor::_rank)
        .Field("_collider", &RoomUnlockDoor::_collider)
        .Required()
        .Field("_progressSpeed", &RoomUnlockDoor::_progressSpeed)
        .Field("_floorIcon", &RoomUnlockDoor::_floorIcon)
        .Field("_docked", &RoomUnlockDoor::_docked)
        .Required()
        .Field("_barrier", &RoomUnlockDoor::_barrier)
        .Required()
        .Field("_doorPart", &RoomUnlockDoor::_doorPart)
        .Required();
}

const WorldText* RoomUnlockDoor::RankLabel() const {
    return _rank.Get();
}

const BoxCollider* RoomUnlockDoor::StandBox() const {
    return _collider.Get();
}

std::string RoomUnlockDoor::RankText(int rank) {
    return "rank " + std::to_string(rank);
}

void RoomUnlockDoor::OnStart() {
    DoorDoubleDefault::OnStart();
    _playerView = GetScene().FindObjectOfType<PlayerView>(true);
    _infoPanel = GetScene().FindObjectOfType<DoorInfoPanel>(true);
    if (const WorldText* icon = _icon.Get()) {
        // The resting places are taken once, before any lift. LiftLabels sets each label from its
        // resting place and not from its current one, so the lift cannot pile up frame after
        // frame.
        _iconRest = icon->Owner().GetTransform().LocalPosition();
    }
    if (const WorldText* floorIcon = _floorIcon.Get()) {
        _floorIconRest = floorIcon->Owner().GetTransform().LocalPosition();
    }
    if (const WorldText* rank = _rank.Get()) {
        _rankRest = rank->Owner().GetTransform().LocalPosition();
    }
}

// The share runs from 0 at 5 units or more to 1 at 2.6 or less. At 4.4 units it is 0.25, which the
// easing turns into about 0.156, a lift of about 0.34; at 3.8 units it is 0.5 and the lift is 1.1.
void RoomUnlockDoor::LiftLabels(float distance) {
    const float share =
        std::clamp((LiftStartDistance - distance) / (LiftStartDistance - LiftFullDistance), 0.0f, 1.0f);
    // Eased at both ends, so the labels glide rather than jerk.
    const glm::vec3 lift(0.0f, LabelLift * share * share * (3.0f - 2.0f * share), 0.0f);
    if (WorldText* icon = _icon.Get()) {
        icon->Owner().GetTransform().SetLocalPosition(_iconRest + lift);
    }
    if (WorldText* floorIcon = _floorIcon.Get()) {
        // The opposite shift cancels the icon's rise for a floor label that hangs under the icon
        // with the same axes and scale.
        floorIcon->Owner().GetTransform().SetLocalPosition(_floorIconRest - lift);
    }
    if (WorldText* rank = _rank.Get()) {
        rank->Owner().GetTransform().SetLocalPosition(_rankRest + lift);
    }
}

void RoomUnlockDoor::SetRoom(const RoomData& room) {
    if (WorldText* icon = _icon.Get()) {
        icon->SetText(room.Icon);
    }
    if (WorldText* floorIcon = _floorIcon.Get()) {
        floorIcon->SetText(room.Icon);
    }
    if (WorldText* rank = _rank.Get()) {
        rank->SetText(RankText(room.Rank));
        if (room.IsHideRank) {
            rank->Owner().SetActive(false);
        }
    }
    // The kind's rank rises once it is chosen; the panel keeps telling the rank the door showed.
    _infoHeading = DoorInfoPanel::Heading(room, room.Rank);
    _infoDescription = room.Description;
}

void RoomUnlockDoor::Disable(bool isFullDisable) {
    // OnTick reads this object's own active flag to stop filling the choice. PlayerInBox still
    // tests the place where the box stands, so the chosen door goes on reporting to the panel.
    _collider->Owner().SetActive(false);
    if (!isFullDisable) {
        return;
    }
    if (WorldText* icon = _icon.Get()) {
        icon->Owner().SetActive(false);
    }
    SetEnabled(false);
}

void RoomUnlockDoor::Connected() {
    _docked->SetActive(true);
}

void RoomUnlockDoor::Bar() {
    _barrier->SetActive(true);
    _doorPart->SetActive(false);
}

void RoomUnlockDoor::StartDoorClose() {
    DoorDoubleDefault::StartDoorClose();
    // A closing door has nothing left to watch for, and a further tick could find it passed again.
    SetEnabled(false);
}

void RoomUnlockDoor::OnTick() {
    if (!_player) {
        return;
    }
    const glm::vec3 door = Owner().GetTransform().Position();
    const glm::vec3 player = _player->Owner().GetTransform().Position();
    const float distance = glm::distance(door, player);
    // Passing is handled first and ends the tick, so a finished door neither moves its labels nor
    // reports to the panel in that frame.
    if (distance < OpenDistance && IsDoorOpen() && IsPassed(player - door, distance)) {
        _player->RefeshCameraOffset(Owner());
        DoorDone();
        return;
    }
    LiftLabels(distance);
    const bool inBox = PlayerInBox();
    if (inBox) {
        if (DoorInfoPanel* panel = _infoPanel.Get()) {
            panel->Report(*this);
        }
    }
    // This check stands after the panel report on purpose: a chosen door has no active box but
    // must still tell about its room while the player waits.
    if (!_collider->Owner().ActiveSelf()) {
        return;
    }
    if (!inBox) {
        // Any frame outside the box loses the whole fill; nothing is kept for the next visit.
        _progressTotal = 0.0f;
        return;
    }
    // Scaling by the frame time makes the fill independent of the frame rate: at the default 0.8
    // per second, 2.5 seconds in the box give 2.0. What counts as full is decided by the player's
    // view.
    _progressTotal += _progressSpeed * GetScene().GetTime().DeltaTime();
    if (_playerView->IsInteractBarDone(_progressTotal)) {
        // The door's own fork: an older fork may still stand behind the player.
        if (auto* fork = Owner().GetComponentInParent<RoomFork>()) {
            // When the fork accepts the choice it switches this door's box off before returning,
            // so the next tick stops at the check above and the room is not requested again.
            fork->ActivateRoom(*this);
        }
    }
}

bool RoomUnlockDoor::PlayerInBox() {
    // The box is tested as it stands on its object: centred there, half its size each way, turned
    // with the object; its own centre offset and the object's scale are left out.
    const Transform& box = _collider->Owner().GetTransform();
    // The overlap takes half extents, so a box of size 2 by 3 by 2 is passed as 1 by 1.5 by 1. The
    // mask limits hits to the player's layers, and only the number of hits matters here, not the
    // contents of `_found`.
    return GetScene().GetSystem<PhysicsWorld>()->OverlapBox(box.Position(), 0.5f * _collider->Size(),
                                                            box.Rotation(), Layers::PlayerMask, _found) > 0;
}

} // namespace roomfall
