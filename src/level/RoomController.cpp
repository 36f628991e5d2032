#include "level/RoomController.h"

#include "level/RoomData.h"
#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void RoomController::Describe(TypeBuilder& type) {
    type.Field("_roomData", &RoomController::_roomData);
}

RoomController* RoomController::Nearest(const GameObject& object) {
    return object.GetComponentInParent<RoomController>();
}

void RoomController::Init(const roomfall::RoomData& data) {
    _roomData = &data;
}

void RoomController::RoomDone() {
    ++_doneCount;
}

int RoomController::Rank() const {
    return _roomData ? _roomData->Rank : 1;
}

} // namespace roomfall
