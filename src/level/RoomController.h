#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

class GameObject;
class RoomData;
class TypeBuilder;

// The base of every room: the room kind it was built with (whose rank scales everything that
// stands in the room) and the call that declares the room's task over. So far it carries what the
// enemies need: the rank, and a record of each RoomDone. Locking and unlocking the exit door and
// marking the room's block on the level bar come with the rooms themselves.
class RoomController : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // The room controller on this object, else on the nearest of its parents; nullptr when the
    // object stands in no room.
    static RoomController* Nearest(const GameObject& object);

    // Told the room kind when the room is built, before it is shown.
    virtual void Init(const roomfall::RoomData& data);
    // The room's task is over. Not guarded against a second call.
    virtual void RoomDone();

    const roomfall::RoomData* RoomData() const { return _roomData; }
    // The rank the room was built with; a room built without a room kind counts as rank 1.
    int Rank() const;
    // How often RoomDone has been called.
    int DoneCount() const { return _doneCount; }

private:
    const roomfall::RoomData* _roomData = nullptr;
    int _doneCount = 0;
};

} // namespace roomfall
