#pragma once

#include "player/FootType.h"

namespace roomfall {

// The footfalls of the walk animation, kept without the animation: the walk clip plays faster the
// faster the character walks, so its feet land at a steady distance apart, one foot, then the
// other. The cycle counts the distance walked and names the foot that lands each time another
// step's length has been covered. Standing still starts the next walk on a fresh step with the
// foot after the last one that landed.
class WalkCycle {
public:
    // Ground covered by one step, from one foot landing to the other: about half the height of
    // the character, who stands two units tall.
    static constexpr float StepLength = 1.0f;

    // Walks `distance` further; the foot that lands on the way, or None. At the game's speeds a
    // frame walks far less than a step; should one walk further, the next foot lands a frame later.
    FootType Advance(float distance);
    // The walk stopped: the step under way is given up.
    void Stop() { _walked = 0.0f; }

private:
    float _walked = 0.0f;
    FootType _nextFoot = FootType::Left;
};

} // namespace roomfall
