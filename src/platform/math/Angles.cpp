#include "math/Angles.h"

#include <cmath>

namespace roomfall {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod keeps the sign of a zero, and a tiny negative remainder plus 360 rounds to 360 itself.
    if (wrapped == 0.0f || wrapped >= 360.0f) {
        return 0.0f;
    }
    return wrapped;
}

float DeltaAngle(float a, float b) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    if (maxDelta <= 0.0f) {
        return current;
    }
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) {
        return target;
    }
    return delta > 0.0f ? current + maxDelta : current - maxDelta;
}

} // namespace roomfall
