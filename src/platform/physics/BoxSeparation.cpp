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

// The two boxes as seen from the first: both sets of axes and half extents, the rotation between
// them and the offset of the second box's centre in the first's frame.
struct BoxPair {
    glm::mat3 AxesA;
    glm::mat3 AxesB;
    glm::vec3 HalfA;
    glm::vec3 HalfB;
    // Rotation[i][j] = axis i of A · axis j of B.
    float Rotation[3][3];
    float Absolute[3][3];
    glm::vec3 Local;

    BoxPair(const ColliderShape& first, const ColliderShape& second)
        : AxesA(glm::mat3_cast(first.Rotation)), AxesB(glm::mat3_cast(second.Rotation)),
          HalfA(first.HalfExtents), HalfB(second.HalfExtents) {
        const glm::vec3 offset = second.Center - first.Center;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                Rotation[i][j] = glm::dot(AxesA[i], AxesB[j]);
                Absolute[i][j] = std::abs(Rotation[i][j]) + ParallelSlack;
            }
            Local[i] = glm::dot(offset, AxesA[i]);
        }
    }
};

// Keeps the axis with the least overlap; false, with the boxes marked apart, once an axis
// separates them.
bool Consider(BoxSeparation& result, float reachA, float reachB, float distance, glm::vec3 axis,
              float axisLength) {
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
}

// The six face normals, the first box's and then the second's; false once one separates the boxes.
bool ConsiderFaceAxes(const BoxPair& pair, BoxSeparation& result) {
    const glm::vec3& halfA = pair.HalfA;
    const glm::vec3& halfB = pair.HalfB;
    for (int i = 0; i < 3; ++i) {
        float reachB =
            halfB[0] * pair.Absolute[i][0] + halfB[1] * pair.Absolute[i][1] + halfB[2] * pair.Absolute[i][2];
        if (!Consider(result, halfA[i], reachB, pair.Local[i], pair.AxesA[i], 1.0f)) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float reachA =
            halfA[0] * pair.Absolute[0][j] + halfA[1] * pair.Absolute[1][j] + halfA[2] * pair.Absolute[2][j];
        float distance = pair.Local[0] * pair.Rotation[0][j] + pair.Local[1] * pair.Rotation[1][j] +
                         pair.Local[2] * pair.Rotation[2][j];
        if (!Consider(result, reachA, halfB[j], distance, pair.AxesB[j], 1.0f)) {
            return false;
        }
    }
    return true;
}

// The nine cross products of an edge of each box; false once one separates the boxes.
bool ConsiderEdgeAxes(const BoxPair& pair, BoxSeparation& result) {
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            glm::vec3 axis = glm::cross(pair.AxesA[i], pair.AxesB[j]);
            float axisLength = glm::length(axis);
            if (axisLength < ShortestEdgeAxis) {
                continue;
            }
            float reachA = pair.HalfA[i1] * pair.Absolute[i2][j] + pair.HalfA[i2] * pair.Absolute[i1][j];
            float reachB = pair.HalfB[j1] * pair.Absolute[i][j2] + pair.HalfB[j2] * pair.Absolute[i][j1];
            float distance = pair.Local[i2] * pair.Rotation[i1][j] - pair.Local[i1] * pair.Rotation[i2][j];
            if (!Consider(result, reachA, reachB, distance, axis, axisLength)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

BoxSeparation BoxSeparation::Measure(const ColliderShape& first, const ColliderShape& second) {
    const BoxPair pair(first, second);
    BoxSeparation result;
    result.Depth = std::numeric_limits<float>::max();
    if (ConsiderFaceAxes(pair, result)) {
        ConsiderEdgeAxes(pair, result);
    }
    return result;
}

} // namespace roomfall
