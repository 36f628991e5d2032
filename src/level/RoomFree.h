#pragma once

#include "level/RoomController.h"

namespace roomfall {

// A room with no fight to win: it is done the moment the player walks in, so its exit door
// unlocks at once. Whatever it holds (a shop, a heal area, chests) works on its own.
class RoomFree : public RoomController {
public:
    void Activate() override;
};

} // namespace roomfall
