/*
 * Finds nearest points by minimising squared distance over segment parameters clamped to 0..1. Two
 * segments are solved in closed form, while a segment and a box are first brought into the box's
 * frame, where the box is axis-aligned and each axis can be treated separately. Segments of almost
 * no length take their own branches, because the general formulas divide by squared length.
 */
#include "physics/ClosestPoints.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace roomfall {

namespace {

// Below this squared length a segment counts as a single point.
constexpr float DegenerateLengthSquared = 1e-12f;

// Negative components mean the point is within that slab and are cut to zero: point (3, 2, 0) with
// half extents of 1 gives (2, 1, 0), so 5.
float SquaredDistanceOutsideBox(glm::vec3 localPoint, glm::vec3 halfExtents) {
    glm::vec3 outside = glm::abs(localPoint) - halfExtents;
    glm::vec3 positive = glm::max(outside, glm::vec3(0.0f));
    return glm::dot(positive, positive);
}

// The parameters in (0, 1) where the segment from `origin` along `along` crosses a face plane of
// the box, with 0 and 1, in rising order.
struct SegmentCuts {
    // Room for 0, 1 and at most two face crossings on each of three axes.
    std::array<float, 8> At{};
    std::size_t Count = 0;
};

SegmentCuts FacePlaneCrossings(glm::vec3 origin, glm::vec3 along, glm::vec3 half) {
    SegmentCuts cuts;
    cuts.At[cuts.Count++] = 0.0f;
    cuts.At[cuts.Count++] = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A segment parallel to this pair of faces crosses neither, and dividing by zero is
        // avoided.
        if (along[axis] == 0.0f) {
            continue;
        }
        for (float face : {-half[axis], half[axis]}) {
            float t = (face - origin[axis]) / along[axis];
            // The strict bounds keep out crossings at the ends, which the list already holds.
            if (t > 0.0f && t < 1.0f) {
                cuts.At[cuts.Count++] = t;
            }
        }
    }
    std::sort(cuts.At.begin(), cuts.At.begin() + static_cast<std::ptrdiff_t>(cuts.Count));
    return cuts;
}

// The parameter of the segment's point nearest the box (in the box's frame), and its squared
// distance in `bestDistance`. Each axis adds (|x| - h)² where the point is outside that slab and
// nothing inside it, so the squared distance is one quadratic between the parameters where the
// segment crosses a face plane: every piece is minimised exactly.
float ClosestSegmentParameter(glm::vec3 origin, glm::vec3 along, glm::vec3 half, float& bestDistance) {
    const SegmentCuts cuts = FacePlaneCrossings(origin, along, half);
    // Starting from the segment's start means a later piece wins only when it is strictly nearer,
    // so a start inside the box stays the answer.
    float bestT = 0.0f;
    bestDistance = SquaredDistanceOutsideBox(origin, half);
    for (std::size_t piece = 0; piece + 1 < cuts.Count; ++piece) {
        float from = cuts.At[piece];
        float to = cuts.At[piece + 1];
        // No face is crossed inside a piece, so its midpoint tells which side of each slab the
        // whole piece lies on.
        glm::vec3 middle = origin + along * (0.5f * (from + to));
        float quadratic = 0.0f;
        float linear = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            float offset;
            if (middle[axis] > half[axis]) {
                // The outside distance here is offset + along × t. With origin -3, along 4 and
                // half 1 on one axis, the first piece is 0 to 0.5, offset is -2, and the minimum
                // falls at 16 / 32 = 0.5, on the face.
                offset = origin[axis] - half[axis];
            } else if (middle[axis] < -half[axis]) {
                offset = origin[axis] + half[axis];
            } else {
                continue;
            }
            quadratic += along[axis] * along[axis];
            linear += 2.0f * offset * along[axis];
        }
        // The vertex of the parabola is clamped to the piece it is valid for. A zero quadratic
        // term means the distance is constant there, so any parameter of the piece would do.
        float t = quadratic > 0.0f ? std::clamp(-linear / (2.0f * quadratic), from, to) : to;
        float distance = SquaredDistanceOutsideBox(origin + along * t, half);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestT = t;
        }
    }
    return bestT;
}

} // namespace

// Projects the point onto the segment's line and clamps to the ends; a degenerate segment answers
// with its start.
glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 start, glm::vec3 end) {
    glm::vec3 along = end - start;
    float lengthSquared = glm::dot(along, along);
    if (lengthSquared <= DegenerateLengthSquared) {
        return start;
    }
    float t = std::clamp(glm::dot(point - start, along) / lengthSquared, 0.0f, 1.0f);
    return start + along * t;
}

// Solves for s on the first segment and t on the second. When both are points, neither branch runs
// and s and t stay 0, which pairs the two starts.
ClosestPoints ClosestBetweenSegments(glm::vec3 startA, glm::vec3 endA, glm::vec3 startB, glm::vec3 endB) {
    glm::vec3 alongA = endA - startA;
    glm::vec3 alongB = endB - startB;
    glm::vec3 between = startA - startB;
    float lengthA = glm::dot(alongA, alongA);
    float lengthB = glm::dot(alongB, alongB);
    float towardB = glm::dot(alongB, between);
    float s = 0.0f;
    float t = 0.0f;
    if (lengthA <= DegenerateLengthSquared && lengthB > DegenerateLengthSquared) {
        t = std::clamp(towardB / lengthB, 0.0f, 1.0f);
    } else if (lengthA > DegenerateLengthSquared) {
        float towardA = glm::dot(alongA, between);
        if (lengthB <= DegenerateLengthSquared) {
            s = std::clamp(-towardA / lengthA, 0.0f, 1.0f);
        } else {
            float cross = glm::dot(alongA, alongB);
            float denominator = lengthA * lengthB - cross * cross;
            // The denominator is zero for parallel segments, where any s on the line serves; 0 is
            // taken and t is then fitted to it.
            s = denominator > 0.0f
                    ? std::clamp((cross * towardB - towardA * lengthB) / denominator, 0.0f, 1.0f)
                    : 0.0f;
            t = (cross * s + towardB) / lengthB;
            // Once t is cut to an end of the second segment, the earlier s no longer fits, so s is
            // solved again for that end point.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-towardA / lengthA, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((cross - towardA) / lengthA, 0.0f, 1.0f);
            }
        }
    }
    ClosestPoints closest;
    closest.OnFirst = startA + alongA * s;
    closest.OnSecond = startB + alongB * t;
    glm::vec3 gap = closest.OnFirst - closest.OnSecond;
    closest.DistanceSquared = glm::dot(gap, gap);
    return closest;
}

ClosestPoints ClosestBetweenSegmentAndBox(glm::vec3 start, glm::vec3 end, const ColliderShape& box) {
    // The conjugate undoes the rotation only for a unit quaternion, which ColliderShape::Box
    // ensures by normalising.
    glm::quat toLocal = glm::conjugate(box.Rotation);
    glm::vec3 origin = toLocal * (start - box.Center);
    glm::vec3 along = toLocal * (end - start);
    glm::vec3 half = box.HalfExtents;
    ClosestPoints closest;
    if (glm::dot(along, along) <= DegenerateLengthSquared) {
        closest.OnFirst = start;
        closest.OnSecond = box.Center + box.Rotation * glm::clamp(origin, -half, half);
        closest.DistanceSquared = SquaredDistanceOutsideBox(origin, half);
        return closest;
    }

    float bestDistance = 0.0f;
    const float bestT = ClosestSegmentParameter(origin, along, half, bestDistance);

    glm::vec3 localOnSegment = origin + along * bestT;
    // Rotation and translation keep the parameter unchanged, so it applies to the world segment
    // directly.
    closest.OnFirst = start + (end - start) * bestT;
    closest.OnSecond = box.Center + box.Rotation * glm::clamp(localOnSegment, -half, half);
    closest.DistanceSquared = bestDistance;
    return closest;
}

} // namespace roomfall
