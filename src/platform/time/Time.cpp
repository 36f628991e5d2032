#include "platform/time/Time.h"

#include <algorithm>

namespace roomfall {

int Time::BeginFrame(double realDelta) {
    realDelta = std::max(realDelta, 0.0);
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(realDelta);
    _realNow += realDelta;
    double scaled = std::min(realDelta * _timeScale, static_cast<double>(MaximumDelta));
    _deltaTime = static_cast<float>(scaled);
    _now += scaled;
    _physicsBacklog += scaled;
    int ticks = 0;
    while (_physicsBacklog + Tolerance >= PhysicsStepSeconds) {
        _physicsBacklog -= PhysicsStepSeconds;
        ++ticks;
    }
    return ticks;
}

} // namespace roomfall
