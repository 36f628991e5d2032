/*
 * Turns walked distance into alternating footfalls, at most one per call.
 */
#include "player/WalkCycle.h"

namespace roomfall {

FootType WalkCycle::Advance(float distance) {
    _walked += distance;
    if (_walked < StepLength) {
        return FootType::None;
    }
    // Carries the excess over: 0.9 walked plus 0.2 lands a foot and leaves 0.1.
    _walked -= StepLength;
    const FootType landed = _nextFoot;
    _nextFoot = landed == FootType::Left ? FootType::Right : FootType::Left;
    return landed;
}

} // namespace roomfall
