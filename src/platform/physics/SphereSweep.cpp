/*
 * Answers a moving-sphere query with ray casts along the path of the sphere's centre. SweepSphere
 * settles a start in contact first, then passes the solid to the box or capsule helper. The box
 * helper casts at several overlapping pieces and keeps the earliest entry, which is the entry into
 * their union.
 */
#include "physics/SphereSweep.h"

#include "physics/ShapeOverlap.h"

namespace roomfall {

namespace {

// Keeps the nearer of two entries; the first found wins a tie.
void KeepNearer(std::optional<RayEntry>& nearest, const std::optional<RayEntry>& entry) {
    if (entry && (!nearest || entry->Distance < nearest->Distance)) {
        nearest = entry;
    }
}

std::optional<RayEntry> SweepAtCapsule(const ColliderShape& capsule, float radius, glm::vec3 origin,
                                       glm::vec3 direction) {
    ColliderShape grown = capsule;
    grown.Radius += radius;
    return RayEntry::Cast(grown, origin, direction);
}

std::optional<RayEntry> SweepAtBox(const ColliderShape& box, float radius, glm::vec3 origin,
                                   glm::vec3 direction) {
    std::optional<RayEntry> nearest;
    for (int axis = 0; axis < 3; ++axis) {
        // Each copy grows along one axis only. Growing all three at once would keep sharp corners,
        // which for radius 1 lie about 1.73 from the box's corner instead of 1.
        ColliderShape slab = box;
        slab.HalfExtents[axis] += radius;
        KeepNearer(nearest, RayEntry::Cast(slab, origin, direction));
    }
    for (int along = 0; along < 3; ++along) {
        // The remainder picks the two axes across the edge: along 1 gives 2 and 0. Their four sign
        // pairs place the four parallel edges.
        const int first = (along + 1) % 3;
        const int second = (along + 2) % 3;
        const glm::vec3 halfSegment = box.BoxAxis(along) * box.HalfExtents[along];
        for (float firstSide : {-1.0f, 1.0f}) {
            for (float secondSide : {-1.0f, 1.0f}) {
                const glm::vec3 edgeCentre = box.Center +
                                             box.BoxAxis(first) * (firstSide * box.HalfExtents[first]) +
                                             box.BoxAxis(second) * (secondSide * box.HalfExtents[second]);
                KeepNearer(nearest, RayEntry::Cast(ColliderShape::Capsule(edgeCentre, halfSegment, radius),
                                                   origin, direction));
            }
        }
    }
    return nearest;
}

} // namespace

std::optional<RayEntry> SweepSphere(const ColliderShape& shape, float radius, glm::vec3 origin,
                                    glm::vec3 direction) {
    // This comes before the casts so that the helpers deal only with centres that start outside
    // the grown solid.
    if (ShapesOverlap(shape, ColliderShape::Sphere(origin, radius))) {
        return RayEntry{0.0f, -direction};
    }
    return shape.IsBox() ? SweepAtBox(shape, radius, origin, direction)
                         : SweepAtCapsule(shape, radius, origin, direction);
}

} // namespace roomfall
