#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vocabulary/RoomData.h"

namespace roomfall {

class RoomController;
class TypeBuilder;

// A room placed in a test scene from the start instead of being built by the level: on its first
// active frame it builds the navigation mesh of the room on its object or among its children and
// tells the room its kind (a copy of `_roomData`, at the record's rank); `_enterDelay` seconds
// later it lets the player in, as passing the room's entrance door would.
class RoomStarter : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // The player walks in.
    void EnterRoom();

    RoomController* Room() const { return _room.Get(); }

protected:
    void OnStart() override;

private:
    const roomfall::RoomData* _roomData = nullptr;
    float _enterDelay = 0.5f;
    roomfall::RoomData _kind;
    Ref<RoomController> _room;
};

} // namespace roomfall
