/*
 * Finds the push that frees a body from a wall by sending each pairing of box and capsule to its
 * own routine. The capsule routines measure between nearest points and change to another source of
 * direction when those points coincide, because a zero difference cannot be normalised. Each
 * pairing ends in PushFor, which alone decides whether an overlap is deep enough to act on.
 */
#include "physics/ShapePenetration.h"

#include "physics/BoxSeparation.h"
#include "physics/ClosestPoints.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace roomfall {

namespace {

// Overlaps up to this deep are rounding left over from the last push and are let be.
constexpr float RestingOverlap = 1e-5f;
// Below this the nearest points coincide and give no direction.
constexpr float Coincident = 1e-6f;

// The direction must have unit length, so that the result is exactly as long as the depth.
std::optional<glm::vec3> PushFor(glm::vec3 direction, float depth) {
    if (depth <= RestingOverlap) {
        return std::nullopt;
    }
    return direction * depth;
}

// When the capsule's core segment itself reaches into the box the nearest points coincide; the
// push then follows the separating-axis test of segment and box, widened by the radius.
std::optional<glm::vec3> PushCoreOutOfBox(const ColliderShape& capsule, const ColliderShape& box) {
    glm::vec3 offset = capsule.Center - box.Center;
    glm::vec3 candidates[6];
    int count = 0;
    for (int axis = 0; axis < 3; ++axis) {
        candidates[count++] = box.BoxAxis(axis);
    }
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 across = glm::cross(capsule.HalfSegment, box.BoxAxis(axis));
        float length = glm::length(across);
        // A segment parallel to a box edge, or one of no length, gives a zero cross product that
        // cannot be divided; a zero segment leaves just the three face axes.
        if (length > Coincident) {
            candidates[count++] = across / length;
        }
    }
    float leastDepth = std::numeric_limits<float>::max();
    glm::vec3 leastDirection(0.0f);
    for (int index = 0; index < count; ++index) {
        glm::vec3 axis = candidates[index];
        float boxReach = 0.0f;
        for (int boxAxis = 0; boxAxis < 3; ++boxAxis) {
            boxReach += box.HalfExtents[boxAxis] * std::abs(glm::dot(axis, box.BoxAxis(boxAxis)));
        }
        // With a box reach of 1, a segment lying square to the axis, a radius of 0.5 and centres
        // 0.8 apart along it, the depth is 1 + 0 + 0.5 - 0.8 = 0.7.
        float distance = glm::dot(offset, axis);
        float depth =
            boxReach + std::abs(glm::dot(capsule.HalfSegment, axis)) + capsule.Radius - std::abs(distance);
        if (depth < leastDepth) {
            leastDepth = depth;
            // The sign makes the push lead from the box's centre toward the capsule's; the other
            // way would drive it through the box.
            leastDirection = distance < 0.0f ? -axis : axis;
        }
    }
    return PushFor(leastDirection, leastDepth);
}

std::optional<glm::vec3> PushCapsuleOutOfBox(const ColliderShape& capsule, const ColliderShape& box) {
    ClosestPoints closest = ClosestBetweenSegmentAndBox(capsule.SegmentStart(), capsule.SegmentEnd(), box);
    // Touching needs no push, so equality ends here, although ShapesOverlap counts it as overlap.
    if (closest.DistanceSquared >= capsule.Radius * capsule.Radius) {
        return std::nullopt;
    }
    float distance = std::sqrt(closest.DistanceSquared);
    if (distance <= Coincident) {
        return PushCoreOutOfBox(capsule, box);
    }
    return PushFor((closest.OnFirst - closest.OnSecond) / distance, capsule.Radius - distance);
}

std::optional<glm::vec3> PushCapsuleOutOfCapsule(const ColliderShape& body, const ColliderShape& wall) {
    ClosestPoints closest = ClosestBetweenSegments(body.SegmentStart(), body.SegmentEnd(),
                                                   wall.SegmentStart(), wall.SegmentEnd());
    float reach = body.Radius + wall.Radius;
    if (closest.DistanceSquared >= reach * reach) {
        return std::nullopt;
    }
    float distance = std::sqrt(closest.DistanceSquared);
    if (distance > Coincident) {
        return PushFor((closest.OnFirst - closest.OnSecond) / distance, reach - distance);
    }
    // Cores that cross give no direction: leave sideways, across the wall's own segment.
    glm::vec3 sideways(1.0f, 0.0f, 0.0f);
    if (std::abs(glm::dot(wall.HalfSegment, sideways)) > 0.5f * glm::length(wall.HalfSegment)) {
        sideways = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    // The segments are taken as zero apart, so the whole sum of the radii is the depth.
    return PushFor(sideways, reach);
}

} // namespace

std::optional<glm::vec3> PenetrationPush(const ColliderShape& body, const ColliderShape& wall) {
    if (body.IsBox() && wall.IsBox()) {
        BoxSeparation separation = BoxSeparation::Measure(body, wall);
        if (separation.Separated) {
            return std::nullopt;
        }
        return PushFor(-separation.Axis, separation.Depth);
    }
    if (body.IsBox()) {
        // The helper moves the capsule, which is the wall here; moving the body by the opposite
        // vector gives the same separation.
        std::optional<glm::vec3> wallOut = PushCapsuleOutOfBox(wall, body);
        return wallOut ? std::optional<glm::vec3>(-*wallOut) : std::nullopt;
    }
    if (wall.IsBox()) {
        return PushCapsuleOutOfBox(body, wall);
    }
    return PushCapsuleOutOfCapsule(body, wall);
}

} // namespace roomfall
