/*
 * Finds where a ray enters a box or a capsule by working out the Span of distances along the ray's
 * line that lies inside the solid. RayEntry::Cast picks the routine by shape: a box is the
 * intersection of three slabs, a capsule the union of two spheres and a cylinder. Both hand their
 * span and a normal to Finish, which decides whether the entry counts. The direction must be of
 * unit length, since ThroughSphere takes its square as 1.
 */
#include "physics/RayEntry.h"

#include "physics/ClosestPoints.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace roomfall {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// Direction components and lengths below this count as zero.
constexpr float Negligible = 1e-12f;

// The stretch of the ray's line, in distances along it, that lies inside a solid.
struct Span {
    float Enter = Infinity;
    float Exit = -Infinity;

    bool Empty() const { return Enter > Exit; }
    Span Intersect(Span other) const { return {std::max(Enter, other.Enter), std::min(Exit, other.Exit)}; }
    Span Cover(Span other) const {
        // An empty span left by Intersect can have finite ends, such as 5 to 3, which would
        // distort the min and max below.
        if (other.Empty()) {
            return *this;
        }
        return Empty() ? other : Span{std::min(Enter, other.Enter), std::max(Exit, other.Exit)};
    }
};

// Distances t where `start + t × rate` lies within [low, high].
Span BetweenValues(float start, float rate, float low, float high) {
    if (std::abs(rate) < Negligible) {
        return start >= low && start <= high ? Span{-Infinity, Infinity} : Span{};
    }
    float first = (low - start) / rate;
    float second = (high - start) / rate;
    // A negative rate reaches `high` first: start 3, rate -1 and limits -1 to 1 give 4 and 2, so
    // the span is 2 to 4.
    return {std::min(first, second), std::max(first, second)};
}

// Distances t where a·t² + 2b·t + c <= 0, for a >= 0.
Span WithinQuadratic(float a, float b, float c) {
    // Here the ray runs along the cylinder's axis and b is close to zero too, so c alone decides
    // for the whole line.
    if (a < Negligible) {
        return c <= 0.0f ? Span{-Infinity, Infinity} : Span{};
    }
    float discriminant = b * b - a * c;
    if (discriminant < 0.0f) {
        return {};
    }
    float root = std::sqrt(discriminant);
    return {(-b - root) / a, (-b + root) / a};
}

// For radius 1 and an origin 3 before the centre, b is -3 and c is 8; the discriminant is 1 and
// the span 2 to 4.
Span ThroughSphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 center, float radius) {
    glm::vec3 fromCenter = origin - center;
    return WithinQuadratic(1.0f, glm::dot(fromCenter, direction),
                           glm::dot(fromCenter, fromCenter) - radius * radius);
}

// The round side of a capsule: the cylinder around the segment, between the planes through its
// ends.
Span ThroughCylinder(glm::vec3 origin, glm::vec3 direction, glm::vec3 start, glm::vec3 end, float radius) {
    glm::vec3 axis = end - start;
    float length = glm::length(axis);
    // Needs a segment of some length; CastAtCapsule checks that before calling.
    axis /= length;
    glm::vec3 fromStart = origin - start;
    float originAlong = glm::dot(fromStart, axis);
    float directionAlong = glm::dot(direction, axis);
    glm::vec3 originAcross = fromStart - axis * originAlong;
    glm::vec3 directionAcross = direction - axis * directionAlong;
    Span round =
        WithinQuadratic(glm::dot(directionAcross, directionAcross), glm::dot(originAcross, directionAcross),
                        glm::dot(originAcross, originAcross) - radius * radius);
    return round.Intersect(BetweenValues(originAlong, directionAlong, 0.0f, length));
}

std::optional<RayEntry> Finish(Span span, glm::vec3 normal) {
    // A start deeper inside than the tolerance and a solid wholly behind both show as a negative
    // Enter; -0.00005 passes and becomes 0.
    if (span.Empty() || span.Enter < -RayEntry::StartTolerance) {
        return std::nullopt;
    }
    return RayEntry{std::max(span.Enter, 0.0f), normal};
}

std::optional<RayEntry> CastAtBox(const ColliderShape& box, glm::vec3 origin, glm::vec3 direction) {
    glm::quat toLocal = glm::conjugate(box.Rotation);
    glm::vec3 localOrigin = toLocal * (origin - box.Center);
    glm::vec3 localDirection = toLocal * direction;
    Span span{-Infinity, Infinity};
    glm::vec3 localNormal(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        float half = box.HalfExtents[axis];
        Span slab = BetweenValues(localOrigin[axis], localDirection[axis], -half, half);
        // The slab entered last holds the face that is hit; on a tie, at an edge or corner, the
        // earlier axis keeps the normal.
        if (slab.Enter > span.Enter) {
            localNormal = glm::vec3(0.0f);
            localNormal[axis] = localDirection[axis] > 0.0f ? -1.0f : 1.0f;
        }
        span = span.Intersect(slab);
    }
    return Finish(span, box.Rotation * localNormal);
}

std::optional<RayEntry> CastAtCapsule(const ColliderShape& capsule, glm::vec3 origin, glm::vec3 direction) {
    glm::vec3 start = capsule.SegmentStart();
    glm::vec3 end = capsule.SegmentEnd();
    Span span = ThroughSphere(origin, direction, start, capsule.Radius);
    if (glm::dot(capsule.HalfSegment, capsule.HalfSegment) > Negligible) {
        // A capsule is convex, so its pieces' spans join into one and Cover bridges no real gap.
        span = span.Cover(ThroughSphere(origin, direction, end, capsule.Radius))
                   .Cover(ThroughCylinder(origin, direction, start, end, capsule.Radius));
    }
    if (span.Empty()) {
        return std::nullopt;
    }
    glm::vec3 entry = origin + direction * span.Enter;
    glm::vec3 outward = entry - ClosestPointOnSegment(entry, start, end);
    float length = glm::length(outward);
    // An entry on the segment itself gives no outward direction, so the normal faces back along
    // the ray.
    return Finish(span, length > 0.0f ? outward / length : -direction);
}

} // namespace

std::optional<RayEntry> RayEntry::Cast(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction) {
    return shape.IsBox() ? CastAtBox(shape, origin, direction) : CastAtCapsule(shape, origin, direction);
}

} // namespace roomfall
