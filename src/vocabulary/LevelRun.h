#pragma once

#include "platform/scene/Behaviour.h"
#include "vocabulary/GameState.h"

namespace roomfall {

// What the game's folders ask of the level being played: the state of its run, its end as won
// or lost, and the count of its kills. The level manager implements it; the folders below it
// find it through the scene.
class LevelRun : public Behaviour {
public:
    virtual GameState GetState() const = 0;
    // Callers guard themselves: each call on a win raises the counters and reports again.
    virtual void EndGame(GameState state) = 0;
    // An enemy or a boss of the level died.
    virtual void CountKill() = 0;
};

} // namespace roomfall
