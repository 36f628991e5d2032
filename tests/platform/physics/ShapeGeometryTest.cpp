/*
 * Checks closest-point and ray-entry geometry on random shapes against slow, simple measurements.
 * The two distance functions are compared with the smallest distance found along a densely sampled
 * segment, while RayEntry::Cast is checked by probing the ray with tiny spheres through
 * ShapesOverlap. The seeds are fixed, so a given build meets the same cases on each run, and
 * SCOPED_TRACE adds the index of a failing case to its message.
 */
#include "platform/physics/ClosestPoints.h"
#include "platform/physics/RayEntry.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>

namespace roomfall {
namespace {

constexpr int CaseCount = 200;
// Raising this tightens the distance tests, since the spacing they allow for is the segment's
// length divided by it.
constexpr int Samples = 1000;

glm::vec3 RandomPoint(Random& random, float reach) {
    return {random.Range(-reach, reach), random.Range(-reach, reach), random.Range(-reach, reach)};
}

glm::quat RandomRotation(Random& random) {
    // Scaling to unit length makes the four numbers a rotation. They do not cover all rotations
    // evenly, but they vary the cases.
    return glm::normalize(glm::quat(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                    random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)));
}

ColliderShape RandomBox(Random& random) {
    return ColliderShape::Box(RandomPoint(random, 1.0f), RandomRotation(random),
                              {random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f)});
}

float DistanceToBox(glm::vec3 point, const ColliderShape& box) {
    // Undoing the rotation lines the box up with the axes, where clamping gives its nearest point.
    // For a point inside, clamping changes nothing and the distance is 0.
    glm::vec3 local = glm::conjugate(box.Rotation) * (point - box.Center);
    return glm::length(local - glm::clamp(local, -box.HalfExtents, box.HalfExtents));
}

// The exact minimum can only be below the sampled one, and above it by no more than half a
// sample spacing (distance changes no faster than the point moves).
void ExpectMatchesSampling(float exact, float sampled, float spacing) {
    EXPECT_LE(exact, sampled + 1e-4f);
    // The longest segment, between opposite corners of a cube of reach 4, is about 13.9; at 1000
    // samples half a spacing is then 0.007. The 1e-4 covers rounding.
    EXPECT_GE(exact, sampled - 0.5f * spacing - 1e-4f);
}

TEST(ShapeGeometryTest, SegmentToBoxDistanceMatchesDenseSampling) {
    Random random(7);
    for (int index = 0; index < CaseCount; ++index) {
        ColliderShape box = RandomBox(random);
        glm::vec3 start = RandomPoint(random, 4.0f);
        glm::vec3 end = RandomPoint(random, 4.0f);
        float sampled = std::numeric_limits<float>::max();
        // Runs up to Samples itself so that both ends are measured, as the nearest point can be an
        // end.
        for (int sample = 0; sample <= Samples; ++sample) {
            float t = static_cast<float>(sample) / Samples;
            sampled = std::min(sampled, DistanceToBox(start + (end - start) * t, box));
        }
        ClosestPoints closest = ClosestBetweenSegmentAndBox(start, end, box);
        SCOPED_TRACE(index);
        ExpectMatchesSampling(std::sqrt(closest.DistanceSquared), sampled,
                              glm::length(end - start) / Samples);
        // The reported point on the segment must itself be that far from the box, so a right
        // distance with a wrong point fails.
        EXPECT_NEAR(DistanceToBox(closest.OnFirst, box), std::sqrt(closest.DistanceSquared), 1e-4f);
    }
}

TEST(ShapeGeometryTest, SegmentToSegmentDistanceMatchesDenseSampling) {
    Random random(11);
    for (int index = 0; index < CaseCount; ++index) {
        glm::vec3 startA = RandomPoint(random, 3.0f);
        glm::vec3 endA = RandomPoint(random, 3.0f);
        glm::vec3 startB = RandomPoint(random, 3.0f);
        // Every tenth pair is parallel, where the nearest pair is not unique.
        glm::vec3 endB = index % 10 == 0 ? startB + (endA - startA) * 0.5f : RandomPoint(random, 3.0f);
        float sampled = std::numeric_limits<float>::max();
        for (int sample = 0; sample <= Samples; ++sample) {
            float t = static_cast<float>(sample) / Samples;
            glm::vec3 onA = startA + (endA - startA) * t;
            // Only the first segment is sampled; the nearest point on the second is computed
            // directly. The error allowed thus depends on the first one's spacing alone.
            sampled = std::min(sampled, glm::length(onA - ClosestPointOnSegment(onA, startB, endB)));
        }
        ClosestPoints closest = ClosestBetweenSegments(startA, endA, startB, endB);
        SCOPED_TRACE(index);
        ExpectMatchesSampling(std::sqrt(closest.DistanceSquared), sampled,
                              glm::length(endA - startA) / Samples);
    }
}

// A ray from outside enters where the solid's surface is: the entry point lies on the surface,
// and no point of the ray before it is inside.
TEST(ShapeGeometryTest, RayEntersOnTheSurfaceAndNotBefore) {
    Random random(13);
    int hits = 0;
    for (int index = 0; index < CaseCount; ++index) {
        ColliderShape shape =
            index % 2 == 0 ? RandomBox(random)
                           : ColliderShape::Capsule(RandomPoint(random, 1.0f), RandomPoint(random, 1.5f),
                                                    random.Range(0.1f, 1.5f));
        glm::vec3 origin = RandomPoint(random, 6.0f);
        // Aimed at a random point near the middle of the scene, where the shapes are centred, so
        // that a good share of the rays hit.
        glm::vec3 direction = glm::normalize(RandomPoint(random, 1.0f) - origin);
        ColliderShape probe = ColliderShape::Sphere(origin, 0.0f);
        // A sphere of radius 0 tests a single point. Origins inside the solid are skipped, because
        // the property checked is for rays from outside.
        if (ShapesOverlap(shape, probe)) {
            continue;
        }
        std::optional<RayEntry> entry = RayEntry::Cast(shape, origin, direction);
        SCOPED_TRACE(index);
        bool before = false;
        // A miss gives no entry to stop at, so its first 12 units are probed instead; solid found
        // there means the cast overlooked it.
        float reach = entry ? entry->Distance : 12.0f;
        for (int sample = 0; sample < Samples && !before; ++sample) {
            // The factor keeps the samples short of the entry itself, where rounding could decide
            // either way.
            float t = reach * (static_cast<float>(sample) / Samples) * 0.999f;
            before = ShapesOverlap(shape, ColliderShape::Sphere(origin + direction * t, 0.0f));
        }
        EXPECT_FALSE(before);
        if (!entry) {
            continue;
        }
        ++hits;
        glm::vec3 point = origin + direction * entry->Distance;
        EXPECT_TRUE(ShapesOverlap(shape, ColliderShape::Sphere(point, 1e-4f)));
        // The point must be within 1e-4 of the solid, yet a sphere of radius 1e-3 moved 2e-3 along
        // the normal must be clear of it. An inward normal would fail here.
        EXPECT_FALSE(ShapesOverlap(shape, ColliderShape::Sphere(point + entry->Normal * 2e-3f, 1e-3f)));
        EXPECT_LT(glm::dot(entry->Normal, direction), 0.0f);
    }
    // More than 50 of the 200 cases must hit, so a cast that never finds an entry cannot pass.
    EXPECT_GT(hits, CaseCount / 4);
}

} // namespace
} // namespace roomfall
