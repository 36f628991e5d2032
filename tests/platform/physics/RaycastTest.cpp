/*
 * Places boxes, spheres and capsules in a physics world and checks what a ray cast through them
 * reports. Each test builds its scene first and then queries it, with Raycast or RaycastAll where
 * point, normal or distance matter, and with RayHit where the name of the collider met is enough.
 * Expected distances follow from the placed shapes, with box sizes given as full edge lengths. No
 * physics step runs between placing and casting, so a query must see colliders as soon as they are
 * added.
 */
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsFixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

// Compares by the length of the difference, so the tolerance is one distance in space, not a
// margin for each component.
MATCHER_P2(IsNear, expected, tolerance, "") {
    return glm::length(arg - expected) <= tolerance;
}

class RaycastTest : public PhysicsFixture {};

// Far is registered before Near, so the answer cannot come from registration order. Near is 1 wide
// around x = 5, which puts its face at 4.5; Aside ends at y = 1.5 and stays clear of the axis.
TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
    AddBox("Far", {10, 0, 0}, {1, 1, 1});
    AddBox("Near", {5, 0, 0}, {1, 1, 1});
    AddSphere("Aside", {3, 2, 0}, 0.5f);
    AddSphere("Behind", {-3, 0, 0}, 0.5f);

    // The second direction is 25 long: the distance must still come out as 4.5 world units, not in
    // multiples of the direction's length.
    for (glm::vec3 direction : {glm::vec3(1, 0, 0), glm::vec3(25, 0, 0)}) {
        std::optional<RaycastHit> hit = World().Raycast({0, 0, 0}, direction, 100.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->HitCollider->Owner().Name(), "Near");
        EXPECT_FLOAT_EQ(hit->Distance, 4.5f);
        EXPECT_THAT(hit->Point, IsNear(glm::vec3(4.5f, 0, 0), 1e-5f));
        EXPECT_THAT(hit->Normal, IsNear(glm::vec3(-1, 0, 0), 1e-5f));
    }
}

TEST_F(RaycastTest, MaximumDistanceReachesExactlySoFar) {
    AddBox("Crate", {5, 0, 0}, {1, 1, 1});

    // The face is 4.5 away and the limit is inclusive, so 4.4 falls short while 4.5 hits. Infinity
    // is accepted as no limit.
    EXPECT_EQ(RayHit({0, 0, 0}, {1, 0, 0}, 4.4f), "");
    EXPECT_EQ(RayHit({0, 0, 0}, {1, 0, 0}, 4.5f), "Crate");
    EXPECT_EQ(RayHit({0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity()), "Crate");
}

TEST_F(RaycastTest, ZeroDirectionOrNegativeDistanceHitsNothing) {
    AddSphere("Ball", {0, 0, 0}, 1.0f);

    EXPECT_EQ(RayHit({0, 2, 0}, {0, 0, 0}, 10.0f), "");
    // Ball's top is 1 below the origin, so this ray would hit if its limit were not negative.
    EXPECT_EQ(RayHit({0, 2, 0}, {0, -1, 0}, -1.0f), "");
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesOutOfIt) {
    AddBox("Around", {0, 0, 0}, {2, 2, 2});
    AddSphere("Ahead", {5, 0, 0}, 1.0f);

    // Leaving a solid is no hit. The box is left at x = 1 unreported, and the second ray finds
    // nothing beyond the box on its side.
    EXPECT_EQ(RayHit({0, 0, 0}, {1, 0, 0}, 10.0f), "Ahead");
    EXPECT_EQ(RayHit({0.5f, 0, 0}, {-1, 0, 0}, 10.0f), "");
    // Inside the sphere, toward the box: the box is entered from outside.
    std::optional<RaycastHit> back = World().Raycast({5, 0, 0}, {-1, 0, 0}, 10.0f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->HitCollider->Owner().Name(), "Around");
    // Counted from the ray's origin, not from where it leaves the sphere: x = 5 to the face at x =
    // 1.
    EXPECT_FLOAT_EQ(back->Distance, 4.0f);
}

TEST_F(RaycastTest, RayStartingOnASurfaceHitsWhenGoingIn) {
    // A centre at -0.5 and a height of 1 put the top face at exactly y = 0.
    AddBox("Ground", {0, -0.5f, 0}, {10, 1, 10});

    std::optional<RaycastHit> down = World().Raycast({1, 0, 1}, {0, -1, 0}, 1.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Distance, 0.0f);
    EXPECT_THAT(down->Normal, IsNear(glm::vec3(0, 1, 0), 1e-6f));
    // Placed a rounding error below the surface, still on the ground.
    EXPECT_EQ(RayHit({1, -1e-5f, 1}, {0, -1, 0}, 1.0f), "Ground");
    // The same start going up leaves the ground, so touching alone is not a hit; the direction
    // decides.
    EXPECT_EQ(RayHit({1, 0, 1}, {0, 1, 0}, 1.0f), "");
}

TEST_F(RaycastTest, GroundCheckFromInsideTheWalkersOwnCapsule) {
    AddBox("Ground", {0, -0.5f, 0}, {10, 1, 10}, 8);
    GameObject& player = Place("Player", {2, 0, 0}, 6);
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});

    // The ray must report the ground and not the player's own capsule, although no mask is passed
    // to leave out layer 6.
    EXPECT_EQ(RayHit({2, 0, 0}, {0, -1, 0}, 1.0f), "Ground");
    EXPECT_EQ(RayHit({2, 0.5f, 0}, {0, -1, 0}, 1.0f), "Ground");
}

TEST_F(RaycastTest, DefaultMaskPassesTheIgnoreRaycastLayer) {
    AddBox("Glass", {2, 0, 0}, {1, 1, 1}, PhysicsWorld::IgnoreRaycastLayer);
    AddBox("Wall", {5, 0, 0}, {1, 1, 1});

    // Glass is nearer, at 1.5, but the default mask leaves its layer out; asking for all layers
    // brings it back. Neither box is on layer 7.
    EXPECT_EQ(RayHit({0, 0, 0}, {1, 0, 0}, 10.0f), "Wall");
    EXPECT_EQ(RayHit({0, 0, 0}, {1, 0, 0}, 10.0f, PhysicsWorld::AllLayers), "Glass");
    EXPECT_EQ(RayHit({0, 0, 0}, {1, 0, 0}, 10.0f, PhysicsWorld::LayerBit(7)), "");
}

TEST_F(RaycastTest, CurvedAndTurnedSurfaces) {
    AddSphere("Ball", {0, 0, 0}, 1.0f);
    auto& capsule = Place("Pillar", {5, 0, 0}).AddComponent<CapsuleCollider>();
    // The height includes the caps: with the default radius of 0.5 the core runs from y = -1.5 to
    // 1.5 and the top is at 2.
    capsule.SetHeight(4.0f);
    BoxCollider& crate = AddBox("Crate", {10, 0, 0}, {2, 2, 2});
    crate.GetTransform().SetRotation(FromEulerDegrees({0, 45, 0}));

    std::optional<RaycastHit> top = World().Raycast({0.6f, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(top);
    // At x = 0.6 the unit sphere's surface is at y = 0.8, because 0.36 + 0.64 = 1. The normal is
    // that same point.
    EXPECT_FLOAT_EQ(top->Distance, 5.0f - 0.8f);
    EXPECT_THAT(top->Normal, IsNear(glm::vec3(0.6f, 0.8f, 0), 1e-5f));

    // Beside the capsule's core the side is straight; above it the cap is round.
    std::optional<RaycastHit> side = World().Raycast({5, 1.4f, -3}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(side);
    EXPECT_FLOAT_EQ(side->Distance, 2.5f);
    EXPECT_THAT(side->Normal, IsNear(glm::vec3(0, 0, -1), 1e-5f));
    std::optional<RaycastHit> cap = World().Raycast({5, 3, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(cap);
    EXPECT_FLOAT_EQ(cap->Distance, 1.0f);

    // The turned crate's upright edge points back along the ray at x = 10 - √2.
    std::optional<RaycastHit> edge = World().Raycast({7, 0, 0}, {1, 0, 0}, 10.0f);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->HitCollider->Owner().Name(), "Crate");
    EXPECT_THAT(edge->Distance, FloatNear(3.0f - std::sqrt(2.0f), 1e-5f));
    // The turned crate reaches √2, about 1.414, to either side, so a ray at z = 1.5 passes it.
    EXPECT_EQ(RayHit({7, 0, 1.5f}, {1, 0, 0}, 10.0f), "");
}

TEST_F(RaycastTest, EquallyNearHitsGoToTheFirstRegistered) {
    AddBox("First", {5, 0, 0}, {1, 1, 1});
    AddBox("Second", {5, 0, 0}, {1, 1, 1});

    // Both boxes are hit at 4.5, so only the order of registration can settle the answer.
    EXPECT_EQ(RayHit({0, 0, 0}, {1, 0, 0}, 10.0f), "First");
}

TEST_F(RaycastTest, RaycastAllListsNearestFirst) {
    AddBox("Far", {9, 0, 0}, {1, 1, 1});
    AddSphere("Around", {0, 0, 0}, 1.0f);
    AddBox("Near", {3, 0, 0}, {1, 1, 1});
    AddBox("AlsoNear", {3, 0, 0}, {1, 1, 1});
    AddBox("OutOfReach", {20, 0, 0}, {1, 1, 1});
    std::vector<RaycastHit> hits;

    // Around holds the origin and is passed; OutOfReach begins at 19.5, past the limit of 10. The
    // return value is the number of hits listed.
    ASSERT_EQ(World().RaycastAll({0, 0, 0}, {2, 0, 0}, 10.0f, PhysicsWorld::AllLayers, hits), 3u);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.HitCollider->Owner().Name());
    }
    // Near and AlsoNear tie at 2.5 and keep the order they were added in, while Far, registered
    // first, comes last.
    EXPECT_THAT(names, ElementsAre("Near", "AlsoNear", "Far"));
    EXPECT_FLOAT_EQ(hits[2].Distance, 8.5f);
}

} // namespace
} // namespace roomfall
