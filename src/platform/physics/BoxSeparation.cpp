#include "physics/BoxSeparation.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace roomfall {

namespace {

// Added to the absolute rotation terms so that nearly parallel edges, whose cross product is
// close to zero, cannot make a false separating axis out of rounding noise.
constexpr float ParallelSlack = 1e-6f;
// Edge cross products shorter than this are left to the face axes, which cover them.
constexpr float ShortestEdgeAxis = 1e-3f;

} // namespace

BoxSeparation BoxSeparation::Measure(const ColliderShape& first, const ColliderShape& second) {
    glm::mat3 axesA = glm::mat3_cast(first.Rotation);
    glm::mat3 axesB = glm::mat3_cast(second.Rotation);
    glm::vec3 halfA = first.HalfExtents;
    glm::vec3 halfB = second.HalfExtents;
    glm::vec3 offset = second.Center - first.Center;

    // rotation[i][j] = axis i of A · axis j of B; the offset in A's frame.
    float rotation[3][3];
    float absolute[3][3];
    glm::vec3 local;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rotation[i][j] = glm::dot(axesA[i], axesB[j]);
            absolute[i][j] = std::abs(rotation[i][j]) + ParallelSlack;
        }
        local[i] = glm::dot(offset, axesA[i]);
    }

    BoxSeparation result;
    result.Depth = std::numeric_limits<float>::max();
    // Keeps the axis with the least overlap; returns false once an axis separates the boxes.
    auto consider = [&](float reachA, float reachB, float distance, glm::vec3 axis, float axisLength) {
        float overlap = reachA + reachB - std::abs(distance);
        if (overlap < 0.0f) {
            result.Separated = true;
            return false;
        }
        float depth = overlap / axisLength;
        if (depth < result.Depth) {
            result.Depth = depth;
            result.Axis = (distance < 0.0f ? -axis : axis) / axisLength;
        }
        return true;
    };

    for (int i = 0; i < 3; ++i) {
        float reachB = halfB[0] * absolute[i][0] + halfB[1] * absolute[i][1] + halfB[2] * absolute[i][2];
        if (!consider(halfA[i], reachB, local[i], axesA[i], 1.0f)) {
            return result;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float reachA = halfA[0] * absolute[0][j] + halfA[1] * absolute[1][j] + halfA[2] * absolute[2][j];
        float distance = local[0] * rotation[0][j] + local[1] * rotation[1][j] + local[2] * rotation[2][j];
        if (!consider(reachA, halfB[j], distance, axesB[j], 1.0f)) {
            return result;
        }
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            glm::vec3 axis = glm::cross(axesA[i], axesB[j]);
            float axisLength = glm::length(axis);
            if (axisLength < ShortestEdgeAxis) {
                continue;
            }
            float reachA = halfA[i1] * absolute[i2][j] + halfA[i2] * absolute[i1][j];
            float reachB = halfB[j1] * absolute[i][j2] + halfB[j2] * absolute[i][j1];
            float distance = local[i2] * rotation[i1][j] - local[i1] * rotation[i2][j];
            if (!consider(reachA, reachB, distance, axis, axisLength)) {
                return result;
            }
        }
    }
    return result;
}

} // namespace roomfall
