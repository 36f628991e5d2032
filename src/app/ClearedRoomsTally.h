#pragma once

#include "enemies/EnemyKindTally.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class EnemyController;
class LevelController;
class RoomController;

// The fight of the rooms a level has already cleared away, as seen from outside the game: each
// look notes what the enemies of the room built last have done so far and how often the room was
// done, and a room whose piece is gone keeps what was noted last. A room is done before the player
// leaves it and cleared away only after the next one is entered, so the last note is its whole
// fight. The rooms still standing report for themselves.
class ClearedRoomsTally {
public:
    void Observe(const LevelController& level);
    // A new scene load: the rooms seen so far are gone with it.
    void Forget() { _seen.clear(); }

    // The kind tallies of the rooms cleared away, a kind once per room.
    std::vector<EnemyKindTally> Tallies() const;
    // How many times the rooms cleared away were done.
    int RoomsDone() const;

private:
    struct Seen {
        Ref<RoomController> Room;
        std::vector<EnemyKindTally> Tallies;
        int Done = 0;
    };

    std::vector<Seen> _seen;
};

} // namespace roomfall
