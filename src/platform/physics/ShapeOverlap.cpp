/*
 * Anything that is not a box is treated as a segment with a radius, so those tests compare squared
 * distances and need no root, while two boxes go to the box separation measure.
 */
#include "physics/ShapeOverlap.h"

#include "physics/BoxSeparation.h"
#include "physics/ClosestPoints.h"

namespace roomfall {

bool ShapesOverlap(const ColliderShape& first, const ColliderShape& second) {
    if (first.IsBox() && second.IsBox()) {
        return !BoxSeparation::Measure(first, second).Separated;
    }
    if (first.IsBox() || second.IsBox()) {
        const ColliderShape& box = first.IsBox() ? first : second;
        const ColliderShape& capsule = first.IsBox() ? second : first;
        ClosestPoints closest =
            ClosestBetweenSegmentAndBox(capsule.SegmentStart(), capsule.SegmentEnd(), box);
        return closest.DistanceSquared <= capsule.Radius * capsule.Radius;
    }
    ClosestPoints closest = ClosestBetweenSegments(first.SegmentStart(), first.SegmentEnd(),
                                                   second.SegmentStart(), second.SegmentEnd());
    // Radii 0.5 and 0.25 give a reach of 0.75, so segments up to 0.5625 apart, squared, still
    // overlap.
    float reach = first.Radius + second.Radius;
    return closest.DistanceSquared <= reach * reach;
}

} // namespace roomfall
