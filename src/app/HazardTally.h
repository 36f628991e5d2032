#pragma once

#include "platform/scene/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace roomfall {

class DangerController;
class LevelController;

// The hits hazards have dealt in a level, by hazard kind (the name of the hazard's template), as
// seen from outside the game: each look adds what the hazards of the room built last have dealt
// since the last look. Only that room's hazards can reach the player: the one behind is left
// before the next is built.
class HazardTally {
public:
    struct Hits {
        int Count = 0;
        // Before the player's damage reduction.
        float Damage = 0.0f;
    };

    // Adds the hits dealt since the last look to `kinds`.
    void Observe(const LevelController& level, std::map<std::string, Hits>& kinds);
    // A new scene load: the hazards seen so far are gone.
    void Forget() { _seen.clear(); }

private:
    struct Seen {
        Ref<DangerController> Hazard;
        Hits Counted;
    };

    std::vector<Seen> _seen;
};

} // namespace roomfall
