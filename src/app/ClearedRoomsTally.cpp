/*
 * Keeps the last known fight figures of each room so that they outlive the room. Observe has to be
 * called repeatedly while rooms are active; Tallies and RoomsDone then count just the entries
 * whose room reference has become empty.
 */
#include "app/ClearedRoomsTally.h"

#include "enemies/EnemyController.h"
#include "level/LevelController.h"
#include "level/RoomController.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace roomfall {

void ClearedRoomsTally::Observe(const LevelController& level) {
    RoomController* room = level.ActiveRoom();
    if (!room) {
        return;
    }
    auto seen =
        std::find_if(_seen.begin(), _seen.end(), [&](const Seen& entry) { return entry.Room.Get() == room; });
    if (seen == _seen.end()) {
        seen = _seen.insert(_seen.end(), Seen{*room, {}, 0});
    }
    if (const EnemyController* enemies = room->Owner().GetComponent<EnemyController>()) {
        // Replaces the earlier note instead of adding to it, since the controller's tallies are
        // already running totals.
        seen->Tallies.assign(enemies->Tallies().begin(), enemies->Tallies().end());
    }
    seen->Done = room->DoneCount();
}

std::vector<EnemyKindTally> ClearedRoomsTally::Tallies() const {
    std::vector<EnemyKindTally> tallies;
    for (const Seen& seen : _seen) {
        // A standing room is left out, or a caller that also asks the room itself would count its
        // enemies twice.
        if (!seen.Room) {
            tallies.insert(tallies.end(), seen.Tallies.begin(), seen.Tallies.end());
        }
    }
    return tallies;
}

int ClearedRoomsTally::RoomsDone() const {
    int done = 0;
    for (const Seen& seen : _seen) {
        done += seen.Room ? 0 : seen.Done;
    }
    return done;
}

} // namespace roomfall
