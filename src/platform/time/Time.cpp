#include "time/Time.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace roomfall {

double Time::DurationSeconds(float seconds) {
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), seconds);
    double value = 0.0;
    std::from_chars(std::begin(text), written.ptr, value);
    return value;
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
    while (_physicsBacklog + Tolerance >= PhysicsStepSeconds) {
        _physicsBacklog -= PhysicsStepSeconds;
        ++ticks;
    }
    return ticks;
}

} // namespace roomfall
