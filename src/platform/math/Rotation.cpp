#include "math/Rotation.h"

#include "math/Angles.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

namespace roomfall {
namespace {

constexpr glm::vec3 LocalForward(0.0f, 0.0f, 1.0f);

// The shortest turn from +z to a unit direction.
glm::quat TurnFromForward(glm::vec3 direction) {
    const float cosine = glm::dot(LocalForward, direction);
    if (cosine < -0.999999f) {
        // Straight behind: any axis at right angles works; turn about up.
        return glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    const glm::vec3 axis = glm::cross(LocalForward, direction);
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

} // namespace

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 z = forward / forwardLength;
    const glm::vec3 side = glm::cross(up, z);
    const float sideLength = glm::length(side);
    if (sideLength < 1e-6f) {
        return TurnFromForward(z);
    }
    const glm::vec3 x = side / sideLength;
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat FromEulerDegrees(glm::vec3 degrees) {
    const glm::quat aboutX = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat aboutY = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat aboutZ = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0.0f, 0.0f, 1.0f));
    return aboutY * aboutX * aboutZ;
}

glm::vec3 ToEulerDegrees(glm::quat rotation) {
    // With R = Ry Rx Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column). GLM stores columns first.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const auto at = [&m](int row, int column) { return m[column][row]; };
    const float cosX = std::hypot(at(1, 0), at(1, 1));
    const float x = std::atan2(-at(1, 2), cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > 1e-6f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    if (maxDegrees <= 0.0f) {
        return from;
    }
    const float angle = AngleDegrees(from, to);
    if (angle <= maxDegrees) {
        return to;
    }
    return Slerp(from, to, maxDegrees / angle);
}

float AngleDegrees(glm::quat a, glm::quat b) {
    // The half-angle from atan2 stays accurate for tiny turns, where acos of a dot product does not.
    const glm::quat difference = glm::conjugate(a) * b;
    const float sine = glm::length(glm::vec3(difference.x, difference.y, difference.z));
    return glm::degrees(2.0f * std::atan2(sine, std::fabs(difference.w)));
}

} // namespace roomfall
