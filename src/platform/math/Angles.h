#pragma once

namespace roomfall {

// Angles here are in degrees.

// The angle brought into [0, 360).
float WrapDegrees(float degrees);

// The shortest signed turn from a to b, in (-180, 180].
float DeltaAngle(float a, float b);

// Turns current toward target the short way round by at most maxDelta. When the remaining turn
// is within maxDelta the result is target exactly (as given, not wrapped). A maxDelta of zero or
// less leaves current unchanged.
float MoveTowardsAngle(float current, float target, float maxDelta);

} // namespace roomfall
