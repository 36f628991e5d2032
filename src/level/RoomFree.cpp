/*
 * Completes the room within the call that lets the player in.
 */
#include "level/RoomFree.h"

namespace roomfall {

void RoomFree::Activate() {
    RoomDone();
}

} // namespace roomfall
