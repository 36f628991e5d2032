/*
 * Advances the scaled and real clocks together and turns scaled time into whole physics ticks,
 * carrying the remainder to the next frame.
 */
#include "time/Time.h"

#include "math/NumberText.h"

#include <algorithm>

namespace roomfall {

double Time::DurationSeconds(float seconds) {
    return ShortestDecimal(seconds);
}

int Time::BeginFrame(double realDelta) {
    realDelta = std::max(realDelta, 0.0);
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(realDelta);
    _realNow += realDelta;
    double scaled = std::min(realDelta * TimeScale(), static_cast<double>(MaximumDelta));
    _deltaTime = static_cast<float>(scaled);
    _now += scaled;
    _physicsBacklog += scaled;
    int ticks = 0;
    // The tolerance can leave the backlog a hair below zero, which the next frame's step makes up.
    while (_physicsBacklog + Tolerance >= PhysicsStepSeconds) {
        _physicsBacklog -= PhysicsStepSeconds;
        ++ticks;
    }
    return ticks;
}

} // namespace roomfall
