#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>

namespace roomfall {

class RoomData;
class RoomUnlockDoor;
class TextLabel;
class TypeBuilder;

// The HUD panel that tells what a fork door offers while the player stands in the door's
// stand-here box: the room kind's title with the rank the door shows, and the kind's description.
// The door the player stands at reports itself every frame; a frame without a report (the player
// stepped out of the box, the door was passed or cleared away) hides the panel again.
class DoorInfoPanel : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // The panel's heading for `room` offered at `rank`: the title with its first letter in
    // capitals, followed by the rank unless the kind hides it.
    static std::string Heading(const RoomData& room, int rank);

    // The player stands at `door` in this frame: shows what it offers.
    void Report(RoomUnlockDoor& door);

    bool IsShown() const;
    // The door whose offer the panel shows; null while hidden.
    const RoomUnlockDoor* ShownDoor() const;

protected:
    // Starts hidden.
    void OnStart() override;
    // Hides the panel when no door reported in this frame.
    void OnLateTick() override;

private:
    void SetShown(bool shown);

    Ref<GameObject> _panel;
    Ref<TextLabel> _heading;
    Ref<TextLabel> _description;
    Ref<RoomUnlockDoor> _door;
    bool _isReported = false;
};

} // namespace roomfall
