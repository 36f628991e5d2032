/*
 * Brings a room to life in a fixed order: navigation first, then Init, and Activate last through a
 * timed call.
 */
#include "level/RoomStarter.h"

#include "level/RoomController.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace roomfall {

void RoomStarter::Describe(TypeBuilder& type) {
    // Invoke finds EnterRoom by its string, so the name registered here and the one in OnStart
    // must match.
    type.Field("_roomData", &RoomStarter::_roomData)
        .Required()
        .Field("_enterDelay", &RoomStarter::_enterDelay)
        .Method("EnterRoom", &RoomStarter::EnterRoom)
        .TimedCall("EnterRoom");
}

void RoomStarter::OnStart() {
    _room = Owner().GetComponentInChildren<RoomController>();
    RoomController* room = _room.Get();
    if (!room || !_roomData) {
        return;
    }
    if (auto* surface = room->Owner().GetComponent<NavigationSurface>()) {
        surface->Build();
    }
    // Init receives the member copy, which lives as long as this starter.
    _kind = *_roomData;
    room->Init(_kind);
    Invoke("EnterRoom", _enterDelay);
}

void RoomStarter::EnterRoom() {
    if (RoomController* room = _room.Get()) {
        room->Activate();
    }
}

} // namespace roomfall
