#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <utility>
#include <vector>

namespace roomfall {

class GameObject;
class LevelController;
class PlayerController;
class RoomData;
class RoomUnlockDoor;
class TypeBuilder;

// A fork between two rooms, with three door slots. On creation each slot's door is given a room
// kind drawn from the level, no two alike in title and rank (a level with fewer kinds than doors
// at this place bars the doors left over); the very first fork of the first
// level opens only one door, to the "invasion" room. Choosing a door builds its room and shuts
// the others. The last fork of a level bars its slots and shows a finish marker instead, and
// reaching the marker wins the level.
//
// Slot i is the fork's child i; the slot's first child holds the slot's barrier and its door
// part, and a door lies somewhere within the slot.
class RoomFork final : public Behaviour {
public:
    static constexpr int SlotCount = 3;
    static constexpr const char* FirstRoomTitle = "invasion";
    // The player reaches the finish from closer than this.
    static constexpr float FinishDistance = 1.0f;

    static void Describe(TypeBuilder& type);

    // Bars every slot and shows the finish marker.
    void SetFinishRoom();
    // Builds the room `door` offers and shuts the other doors.
    void ActivateRoom(RoomUnlockDoor& door);

    // The doors with the kinds they offer, in the order filled.
    const std::vector<std::pair<Ref<RoomUnlockDoor>, RoomData*>>& Rooms() const { return _rooms; }
    bool IsFinish() const { return _isFinish; }
    // The finish marker, shown on the last fork.
    const GameObject* Finish() const;

protected:
    // Fills the doors.
    void OnCreate() override;
    // Wins the level once the player reaches the finish.
    void OnTick() override;

private:
    // Shows the slot's barrier and hides its door part (slot i is the fork's child i).
    void BarSlot(int slot);

    Ref<GameObject> _finish;
    Ref<PlayerController> _player;
    Ref<LevelController> _level;
    bool _isFinish = false;
    std::vector<std::pair<Ref<RoomUnlockDoor>, RoomData*>> _rooms;
};

} // namespace roomfall
