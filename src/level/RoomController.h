#pragma once

#include "platform/scene/Ref.h"
#include "vocabulary/LevelRoom.h"

namespace roomfall {

class DoorDefault;
class EnemyController;
class GameObject;
class RoomData;
class TypeBuilder;

// The base of every room, on the root of each room template: the room kind it was built with
// (whose rank scales everything that stands in the room), the call that lets the player in, and
// the call that declares the room's task over.
//
// A room is built inactive and told its kind (Init), which locks its exit door, if it has one;
// shown when the tunnel carrying it has docked; activated when the player walks in (Activate);
// and done when its task is over (RoomDone): at once for a free room, when its enemy
// controller's registry empties for a room with enemies.
//
// RoomDone is where the room hands the player on: it marks the room's block on the level bar
// complete through the scene's level controller (a room in a scene without one, as in a test
// arena, only counts the call), then unlocks the exit door, which opens as the player comes near.
class RoomController : public LevelRoom {
public:
    static void Describe(TypeBuilder& type);

    // The room controller on this object, else on the nearest of its parents; nullptr when the
    // object stands in no room.
    static RoomController* Nearest(const GameObject& object);

    // Told the room kind when the room is built, before it is shown.
    virtual void Init(const roomfall::RoomData& data);
    // The player has walked in. The base room has nothing to start.
    virtual void Activate() {}
    // Lets the player through the exit door; nothing for a room without one.
    virtual void UnlockDoor();
    // The room's task is over. Not guarded against a second call: each call marks the room done
    // again, which changes nothing further.
    void RoomDone() override;

    const roomfall::RoomData* RoomData() const { return _roomData; }
    // The rank the room was built with; a room built without a room kind counts as rank 1.
    int Rank() const override;
    // How often RoomDone has been called.
    int DoneCount() const { return _doneCount; }
    // The exit door; nullptr for a room without one.
    const DoorDefault* LockDoor() const;

protected:
    // The exit door, locked while the room's task lasts.
    Ref<DoorDefault> _lockDoor;
    // The room's own enemy controller, for the room kinds that have enemies.
    Ref<EnemyController> _enemyController;

private:
    const roomfall::RoomData* _roomData = nullptr;
    int _doneCount = 0;
};

} // namespace roomfall
