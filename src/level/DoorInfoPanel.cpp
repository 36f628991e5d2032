/*
 * Shows one door's offer at a time, driven by a flag that is raised and lowered once per frame.
 * Report raises the flag, takes the door's texts and shows the panel; OnLateTick hides the panel
 * if the flag is still down, then lowers it for the next frame. A report therefore has to come
 * before the late tick of its frame to count.
 */
#include "level/DoorInfoPanel.h"

#include "level/RoomUnlockDoor.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"
#include "vocabulary/RoomData.h"

#include <cctype>

namespace roomfall {

namespace {

constexpr const char* RankColor = "#FFD27A";

} // namespace

void DoorInfoPanel::Describe(TypeBuilder& type) {
    type.Field("_panel", &DoorInfoPanel::_panel)
        .Required()
        .Field("_heading", &DoorInfoPanel::_heading)
        .Required()
        .Field("_description", &DoorInfoPanel::_description)
        .Required();
}

std::string DoorInfoPanel::Heading(const RoomData& room, int rank) {
    std::string heading = room.Title;
    if (!heading.empty()) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold.
        heading[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(heading[0])));
    }
    if (!room.IsHideRank) {
        heading += std::string("   <color=") + RankColor + ">" + RoomUnlockDoor::RankText(rank) + "</color>";
    }
    return heading;
}

void DoorInfoPanel::OnStart() {
    SetShown(false);
}

void DoorInfoPanel::Report(RoomUnlockDoor& door) {
    _isReported = true;
    // The texts are set when the door changes or the panel reappears, so a heading that changes
    // while the same door keeps reporting is not picked up.
    if (_door.Get() == &door && IsShown()) {
        return;
    }
    _door = door;
    _heading->SetText(door.InfoHeading());
    _description->SetText(door.InfoDescription());
    SetShown(true);
}

void DoorInfoPanel::OnLateTick() {
    if (!_isReported && IsShown()) {
        SetShown(false);
    }
    _isReported = false;
}

bool DoorInfoPanel::IsShown() const {
    const GameObject* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

const RoomUnlockDoor* DoorInfoPanel::ShownDoor() const {
    return IsShown() ? _door.Get() : nullptr;
}

void DoorInfoPanel::SetShown(bool shown) {
    if (GameObject* panel = _panel.Get()) {
        panel->SetActive(shown);
    }
    if (!shown) {
        _door = nullptr;
    }
}

} // namespace roomfall
