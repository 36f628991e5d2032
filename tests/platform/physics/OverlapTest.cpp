/*
 * Checks which colliders the physics world reports for sphere, box and ray queries, and in what
 * order. Tests place colliders through the fixture and compare the names found, which come in
 * creation order whatever the layer, place or active state went through in between. Changes to
 * layer, transform, shape or active state must show in the next query without a frame step, while
 * destruction is checked after one frame. Shape tests put small probes just inside and just
 * outside a surface, so their numbers follow from the collider's size and scale.
 */
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsFixture.h"

#include <gmock/gmock.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const glm::quat Identity{1.0f, 0.0f, 0.0f, 0.0f};

class OverlapTest : public PhysicsFixture {};

TEST_F(OverlapTest, MaskSelectsLayers) {
    AddSphere("Wall", {0, 0, 0}, 0.5f, 0);
    AddSphere("Player", {0, 0, 0}, 0.5f, 6);
    AddSphere("Enemy", {0, 0, 0}, 0.5f, 7);
    // Layer 31 uses the top bit of the 32-bit mask, where signed arithmetic would go wrong first.
    AddSphere("Top", {0, 0, 0}, 0.5f, 31);

    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, PhysicsWorld::LayerBit(7)), ElementsAre("Enemy"));
    // 65 is 64 + 1, the bits of layers 6 and 0.
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, 65), ElementsAre("Wall", "Player"));
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, PhysicsWorld::LayerBit(31)), ElementsAre("Top"));
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, 0), IsEmpty());
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f), ElementsAre("Wall", "Player", "Enemy", "Top"));
}

TEST_F(OverlapTest, LayerChangeIsSeenAtOnce) {
    SphereCollider& enemy = AddSphere("Enemy", {0, 0, 0}, 0.5f, 7);
    // No frame is stepped between the change and the queries, so the query itself must see the new
    // layer.
    enemy.Owner().SetLayer(0);

    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, PhysicsWorld::LayerBit(7)), IsEmpty());
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, PhysicsWorld::LayerBit(0)), ElementsAre("Enemy"));
}

TEST_F(OverlapTest, LayerChangesMoveTheColliderBetweenQueriesAndKeepItsPlaceInOrder) {
    AddSphere("First", {0, 0, 0}, 0.5f, 0);
    SphereCollider& mover = AddSphere("Mover", {0, 0, 0}, 0.5f, 7);
    AddSphere("Last", {0, 0, 0}, 0.5f, 6);
    const std::uint32_t both = PhysicsWorld::LayerBit(0) | PhysicsWorld::LayerBit(6);

    mover.Owner().SetLayer(6);
    // Moved while on the new layer, before any query has seen it there.
    mover.Owner().GetTransform().SetPosition({0, 0, 3});
    EXPECT_THAT(SphereOverlap({0, 0, 3}, 1.0f, PhysicsWorld::LayerBit(7)), IsEmpty());
    EXPECT_THAT(SphereOverlap({0, 0, 3}, 1.0f, PhysicsWorld::LayerBit(6)), ElementsAre("Mover"));
    // The ray starts at y = 5 and meets the sphere's top at y = 0.5, well within its length of 10.
    // Rays and overlaps must agree on the layer.
    EXPECT_FALSE(World().Raycast({0, 5, 3}, {0, -1, 0}, 10.0f, PhysicsWorld::LayerBit(7)));
    ASSERT_TRUE(World().Raycast({0, 5, 3}, {0, -1, 0}, 10.0f, PhysicsWorld::LayerBit(6)));

    mover.Owner().GetTransform().SetPosition({0, 0, 0});
    mover.Owner().SetLayer(0);
    // Mover has been on two other layers by now and still stands between First and Last, because
    // order follows creation and not the time of joining a layer.
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, both), ElementsAre("First", "Mover", "Last"));
    mover.Owner().SetLayer(7);
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, both), ElementsAre("First", "Last"));
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f), ElementsAre("First", "Mover", "Last"));
}

// Layers crowded enough for queries to walk the tree, which tells layers apart by the bit on
// each leaf, beside a sparse layer whose few colliders are tested one by one.
TEST_F(OverlapTest, CrowdedAndSparseLayersAnswerAlikeAndFollowLayerChanges) {
    // Twelve spheres of radius 0.4, one unit apart, leave gaps of 0.2 between neighbours.
    std::vector<SphereCollider*> row;
    for (int index = 0; index < 12; ++index) {
        row.push_back(
            &AddSphere("Enemy" + std::to_string(index), {static_cast<float>(index), 0, 0}, 0.4f, 7));
    }
    AddSphere("Player", {3, 0, 0}, 0.4f, 6);
    const std::uint32_t enemies = PhysicsWorld::LayerBit(7);
    const std::uint32_t players = PhysicsWorld::LayerBit(6);

    // The query covers x from 2.3 to 3.7. Enemy2 ends at 2.4 and Enemy4 starts at 3.6, so both are
    // touched, while Enemy1 ends at 1.4 and stays out.
    EXPECT_THAT(SphereOverlap({3, 0, 0}, 0.7f, enemies), ElementsAre("Enemy2", "Enemy3", "Enemy4"));
    EXPECT_THAT(SphereOverlap({3, 0, 0}, 0.7f, players), ElementsAre("Player"));
    EXPECT_THAT(SphereOverlap({3, 0, 0}, 0.7f, enemies | players),
                ElementsAre("Enemy2", "Enemy3", "Enemy4", "Player"));

    // Moves one collider from the crowded layer to the sparse one, so both ways of searching have
    // to notice.
    row[3]->Owner().SetLayer(6);
    EXPECT_THAT(SphereOverlap({3, 0, 0}, 0.7f, enemies), ElementsAre("Enemy2", "Enemy4"));
    EXPECT_THAT(SphereOverlap({3, 0, 0}, 0.7f, players), ElementsAre("Enemy3", "Player"));
    // Enemy3 and Player have the same place and radius, so the ray meets both at x = 2.6. The tie
    // goes to the one created first.
    std::optional<RaycastHit> alongRow = World().Raycast({-5, 0, 0}, {1, 0, 0}, 100.0f, players);
    ASSERT_TRUE(alongRow);
    EXPECT_EQ(alongRow->HitCollider, row[3]);
    std::vector<RaycastHit> hits;
    // Twelve enemies less the one that changed layer.
    EXPECT_EQ(World().RaycastAll({-5, 0, 0}, {1, 0, 0}, 100.0f, enemies, hits), 11u);
}

TEST_F(OverlapTest, LayerSetBeforeActivationCountsOnceTheColliderJoins) {
    GameObject& object = Place("Late", {0, 0, 0});
    object.SetActive(false);
    object.AddComponent<SphereCollider>();
    // The layer changes while the collider is out of the world, so it has to be read when the
    // object becomes active.
    object.SetLayer(6);
    object.SetActive(true);

    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, PhysicsWorld::LayerBit(0)), IsEmpty());
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f, PhysicsWorld::LayerBit(6)), ElementsAre("Late"));
}

TEST_F(OverlapTest, InactiveObjectsAndDisabledCollidersDropOut) {
    SphereCollider& disabled = AddSphere("Disabled", {0, 0, 0}, 0.5f);
    SphereCollider& inactive = AddSphere("Inactive", {0, 0, 0}, 0.5f);
    GameObject& parent = Place("Parent", {0, 0, 0});
    GameObject& child = Place("Child", {0, 0, 0}, 0, &parent);
    child.AddComponent<SphereCollider>();
    // Three ways to drop out: the collider is disabled, its own object is inactive, or a parent is
    // inactive.
    disabled.SetEnabled(false);
    inactive.Owner().SetActive(false);
    parent.SetActive(false);

    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f), IsEmpty());
    EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));

    disabled.SetEnabled(true);
    inactive.Owner().SetActive(true);
    parent.SetActive(true);
    // Coming back does not put a collider at the end; the list is in creation order again.
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f), ElementsAre("Disabled", "Inactive", "Child"));
}

TEST_F(OverlapTest, ColliderCreatedInactiveJoinsWhenActivated) {
    GameObject& object = Place("Late", {0, 0, 0});
    object.SetActive(false);
    object.AddComponent<SphereCollider>();
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f), IsEmpty());

    object.SetActive(true);
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f), ElementsAre("Late"));
}

TEST_F(OverlapTest, DestroyedCollidersLeave) {
    SphereCollider& gone = AddSphere("Gone", {0, 0, 0}, 0.5f);
    AddSphere("Stays", {0, 0, 0}, 0.5f);
    GetScene().Destroy(gone.Owner());
    // The query follows a full frame. Both spheres share a place, so a leftover entry for Gone
    // would show up in the names.
    StepFrames(1);

    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f), ElementsAre("Stays"));
}

// A sphere of radius 1 or a box of size 2 under a parent, both scaled; query spheres of radius
// 0.05 probe where the collider's surface lies.
struct ScaleCase {
    const char* Name;
    bool Box;
    glm::vec3 ParentScale;
    glm::vec3 OwnScale;
    // The query sphere at this point must touch the collider, and at the next one must miss it.
    glm::vec3 InsidePoint;
    glm::vec3 OutsidePoint;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.Name;
}

class ScaledColliderTest : public OverlapTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledColliderTest, FollowsTheWorldScale) {
    const ScaleCase& scale = GetParam();
    GameObject& parent = Place("Parent", {0, 0, 0});
    parent.GetTransform().SetLocalScale(scale.ParentScale);
    GameObject& scaled = Place("Scaled", {0, 0, 0}, 0, &parent);
    scaled.GetTransform().SetLocalScale(scale.OwnScale);
    // Both shapes reach 1 from the centre before scaling, so the probe points can be read as scale
    // factors.
    if (scale.Box) {
        scaled.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    } else {
        scaled.AddComponent<SphereCollider>().SetRadius(1.0f);
    }

    // SphereBoth scales x by 2 × 1.5 = 3, which gives a radius of 3 on every axis: the probe at z
    // = 2.9 touches, and the one at y = 3.1 stops at 3.05. BoxBoth has half sizes 4, 1 and 0.5, so
    // its probe at z = 0.6 stops at 0.55 and misses.
    EXPECT_THAT(SphereOverlap(scale.InsidePoint, 0.05f), ElementsAre("Scaled"));
    EXPECT_THAT(SphereOverlap(scale.OutsidePoint, 0.05f), IsEmpty());
}

// A sphere's radius grows with the largest absolute scale axis, so it stays round; a box's size
// grows with the absolute scale on each axis.
INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledColliderTest,
    ::testing::Values(
        ScaleCase{"SphereUnscaled", false, {1, 1, 1}, {1, 1, 1}, {1.0f, 0, 0}, {1.1f, 0, 0}},
        ScaleCase{"SphereOwnUneven", false, {1, 1, 1}, {1, 3, 1}, {2.9f, 0, 0}, {0, 0, 3.1f}},
        ScaleCase{"SphereParentUneven", false, {1, 1, 2}, {1, 1, 1}, {0, 1.9f, 0}, {2.1f, 0, 0}},
        ScaleCase{"SphereNegative", false, {-2, 1, 1}, {1, 1, 1}, {0, 1.9f, 0}, {0, 0, 2.1f}},
        ScaleCase{"SphereBoth", false, {2, 1, 1}, {1.5f, 1, 1}, {0, 0, 2.9f}, {0, 3.1f, 0}},
        ScaleCase{"BoxUnscaled", true, {1, 1, 1}, {1, 1, 1}, {1.0f, 1.0f, 1.0f}, {1.1f, 1.1f, 0}},
        ScaleCase{"BoxOwnUneven", true, {1, 1, 1}, {3, 1, 1}, {3.0f, 1.0f, 0}, {0, 1.1f, 0}},
        ScaleCase{"BoxParentUneven", true, {1, 1, 2}, {1, 1, 1}, {0, 0, 2.0f}, {1.1f, 0, 0}},
        ScaleCase{"BoxNegative", true, {1, -2, 1}, {1, 1, 1}, {0, -2.0f, 0}, {0, -2.1f, 0}},
        ScaleCase{"BoxBoth", true, {2, 1, 1}, {2, 1, 0.5f}, {4.0f, 0, 0.5f}, {0, 0, 0.6f}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OverlapTest, CenterOffsetIsScaledAndTurnedWithTheObject) {
    GameObject& object = Place("Object", {10, 0, 0});
    object.GetTransform().SetLocalScale({2, 2, 2});
    object.GetTransform().SetRotation(FromEulerDegrees({0, 90, 0}));
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetCenter({0, 0, 1});

    // Local +z turned 90° about y points along +x; the offset 1 scaled by 2 puts it at x = 12.
    EXPECT_THAT(SphereOverlap({12, 0, 0}, 0.05f), ElementsAre("Object"));
    // The object's own position must be empty: the sphere's radius is 0.5 × 2 = 1, so it covers x
    // from 11 to 13.
    EXPECT_THAT(SphereOverlap({10, 0, 0}, 0.05f), IsEmpty());
}

TEST_F(OverlapTest, RotatedQueryBoxReachesOnlyWhatItCovers) {
    // Half extents of 1 turned by 45° put a corner at x = √2, about 1.414, between this sphere and
    // the next.
    AddSphere("OnDiagonal", {1.35f, 0, 0}, 0.01f);
    AddSphere("BeyondCorner", {1.5f, 0, 0}, 0.01f);
    // Inside the turned box's bounds, but outside the box itself.
    AddSphere("InBoundsOnly", {1.0f, 0, 1.0f}, 0.01f);
    glm::quat turned = FromEulerDegrees({0, 45, 0});

    // The face towards (1, 0, 1) lies at distance 1 from the centre, but that sphere is about
    // 1.414 away, so a test of bounds alone would report it wrongly.
    EXPECT_THAT(BoxOverlap({0, 0, 0}, {1, 1, 1}, turned), ElementsAre("OnDiagonal"));
    // Unturned, the box has its corner edge at x = 1, z = 1 and ends short of the sphere at 1.35.
    EXPECT_THAT(BoxOverlap({0, 0, 0}, {1, 1, 1}, Identity), ElementsAre("InBoundsOnly"));
}

TEST_F(OverlapTest, RotatedBoxColliderAgainstQueryBox) {
    BoxCollider& crate = AddBox("Crate", {0, 0, 0}, {2, 2, 2});
    crate.GetTransform().SetRotation(FromEulerDegrees({0, 45, 0}));

    // The turned crate's corner reaches x = √2.
    EXPECT_THAT(BoxOverlap({1.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, Identity), ElementsAre("Crate"));
    // The query's near face is at 2.0 - 0.55 = 1.45, just past the corner at 1.414; the one before
    // had it at 1.4.
    EXPECT_THAT(BoxOverlap({2.0f, 0, 0}, {0.55f, 0.5f, 0.5f}, Identity), IsEmpty());
    // Turned alike, their faces stay parallel: apart once the faces part at a distance of 2√2.
    EXPECT_THAT(BoxOverlap({2.8f, 0, 0}, {1, 1, 1}, FromEulerDegrees({0, 45, 0})), ElementsAre("Crate"));
    EXPECT_THAT(BoxOverlap({2.9f, 0, 0}, {1, 1, 1}, FromEulerDegrees({0, 45, 0})), IsEmpty());
    // Turned about z, the query's edge along z meets the crate's upright edge; between 2√2 and
    // about 3.8 only the axis across both edges tells them apart.
    EXPECT_THAT(BoxOverlap({2.8f, 0, 0}, {1, 1, 1}, FromEulerDegrees({0, 0, 45})), ElementsAre("Crate"));
    // Along x each box reaches √2, together about 2.83, so at 2.9 a gap of about 0.07 is left.
    EXPECT_THAT(BoxOverlap({2.9f, 0, 0}, {1, 1, 1}, FromEulerDegrees({0, 0, 45})), IsEmpty());
}

TEST_F(OverlapTest, TouchingCounts) {
    AddBox("Crate", {0, 0, 0}, {2, 2, 2});
    AddSphere("Ball", {4, 0, 0}, 1.0f);

    // The query spans x from 1 to 3 and meets the crate's face and the ball's surface at exactly
    // one point each. With a radius of 0.99 it stays 0.01 short of both.
    EXPECT_THAT(SphereOverlap({2, 0, 0}, 1.0f), ElementsAre("Crate", "Ball"));
    EXPECT_THAT(SphereOverlap({2, 0, 0}, 0.99f), IsEmpty());
}

struct CapsuleCase {
    const char* Name;
    // The capsule's long axis: 0 for x, 1 for y and 2 for z.
    int Direction;
    glm::vec3 Scale;
    glm::vec3 InsidePoint;
    glm::vec3 OutsidePoint;
};

// Gives CapsuleCase a readable name in test output, as for ScaleCase.
void PrintTo(const CapsuleCase& c, std::ostream* out) {
    *out << c.Name;
}

class CapsuleTest : public OverlapTest, public ::testing::WithParamInterface<CapsuleCase> {};

// A capsule of radius 0.5 and height 3 around the origin, probed by small spheres.
TEST_P(CapsuleTest, ReachesAlongItsAxis) {
    const CapsuleCase& capsule = GetParam();
    GameObject& body = Place("Body", {0, 0, 0});
    body.GetTransform().SetLocalScale(capsule.Scale);
    auto& collider = body.AddComponent<CapsuleCollider>();
    collider.SetRadius(0.5f);
    // The height includes both round ends, so the core runs 3 / 2 - 0.5 = 1 each way from the
    // centre.
    collider.SetHeight(3.0f);
    collider.SetDirection(capsule.Direction);

    EXPECT_THAT(SphereOverlap(capsule.InsidePoint, 0.01f), ElementsAre("Body"));
    // In AlongY the point (0.5, 1.5, 0) is within the capsule's bounds, but about 0.71 from the
    // core's end at (0, 1, 0), so it lies outside the rounded cap of radius 0.5.
    EXPECT_THAT(SphereOverlap(capsule.OutsidePoint, 0.01f), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Capsules, CapsuleTest,
    ::testing::Values(
        // The cap's tip lies at 1.5 on the axis; beside the top of the core the side is at 0.5.
        CapsuleCase{"AlongY", 1, {1, 1, 1}, {0, 1.5f, 0}, {0.5f, 1.5f, 0}},
        CapsuleCase{"AlongYSide", 1, {1, 1, 1}, {0.5f, 1.0f, 0}, {0.55f, 0.0f, 0}},
        CapsuleCase{"AlongX", 0, {1, 1, 1}, {1.5f, 0, 0}, {0, 1.5f, 0}},
        CapsuleCase{"AlongZ", 2, {1, 1, 1}, {0, 0, -1.5f}, {0, 0.6f, 0}},
        // Height × 2 along the axis; radius × the larger of the other two (3).
        CapsuleCase{"ScaledAlongAxis", 1, {1, 2, 1}, {0, 3.0f, 0}, {0.6f, 0, 0}},
        CapsuleCase{"ScaledAcross", 1, {2, 1, 1}, {0, 0, 1.0f}, {0, 1.6f, 0}},
        // Height 3 below the scaled diameter (6) leaves a ball of radius 1.5.
        CapsuleCase{"BallWhenShort", 1, {3, 1, 3}, {0, 1.5f, 0}, {0, 1.6f, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OverlapTest, CapsuleAgainstTurnedQueryBox) {
    auto& capsule = Place("Body", {0, 0, 0}).AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.0f);

    // A thin slab turned 45° about z, its face 0.05 beyond or within the round end.
    glm::quat turned = FromEulerDegrees({0, 0, 45});
    glm::vec3 normal = turned * glm::vec3(1, 0, 0);
    // The end of the core, which is the centre of the upper cap: 1.5 - 0.5 = 1.
    glm::vec3 tip(0, 1.0f, 0);
    // The slab is 0.1 thick each way, so its near face is 0.55 from the cap's centre here and 0.45
    // in the next check, against a radius of 0.5. Its other half extents of 5 keep the slab's
    // edges out of play.
    EXPECT_THAT(BoxOverlap(tip + normal * 0.65f, {0.1f, 5, 5}, turned), IsEmpty());
    EXPECT_THAT(BoxOverlap(tip + normal * 0.55f, {0.1f, 5, 5}, turned), ElementsAre("Body"));
}

TEST_F(OverlapTest, CapsuleDirectionMustBeAnAxis) {
    auto& capsule = Place("Body", {0, 0, 0}).AddComponent<CapsuleCollider>();
    // The values just outside the range 0 to 2, one on each side.
    EXPECT_THROW(capsule.SetDirection(3), std::out_of_range);
    EXPECT_THROW(capsule.SetDirection(-1), std::out_of_range);
}

TEST_F(OverlapTest, ListsInCreationOrderWhateverTheirPlace) {
    // The places do not follow the order of creation, so a list sorted by position or distance
    // would fail. Each shape is within reach of the query's radius of 4.
    AddSphere("First", {3, 0, 0}, 0.5f);
    AddSphere("Second", {-3, 0, 0}, 0.5f);
    AddSphere("Third", {0, 0, 0}, 0.5f);
    AddBox("Fourth", {0, 3, 0}, {1, 1, 1});

    EXPECT_THAT(SphereOverlap({0, 0, 0}, 4.0f), ElementsAre("First", "Second", "Third", "Fourth"));
}

TEST_F(OverlapTest, OrderStaysStableAcrossDestructionAndCreation) {
    std::vector<SphereCollider*> spheres;
    for (const char* name : {"A", "B", "C", "D"}) {
        spheres.push_back(&AddSphere(name, {0, 0, 0}, 0.5f));
    }
    // B leaves a gap in the middle of the order, which E must not fill.
    GetScene().Destroy(spheres[1]->Owner());
    StepFrames(1);
    // The new collider takes over the destroyed one's storage but is still the newest.
    AddSphere("E", {0, 0, 0}, 0.5f);
    // Switching the oldest sphere off and on must not make it count as new.
    spheres[0]->Owner().SetActive(false);
    spheres[0]->Owner().SetActive(true);

    EXPECT_THAT(SphereOverlap({0, 0, 0}, 1.0f), ElementsAre("A", "C", "D", "E"));
}

TEST_F(OverlapTest, CollidersMovedBetweenQueriesAreSeenWhereTheyAre) {
    SphereCollider& ball = AddSphere("Ball", {0, 0, 0}, 0.5f);
    GameObject& parent = Place("Parent", {0, 0, 0});
    GameObject& child = Place("Child", {0, 0, 0}, 0, &parent);
    child.AddComponent<BoxCollider>();
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 0.1f), ElementsAre("Ball", "Child"));

    ball.GetTransform().SetPosition({20, 0, 0});
    // Only the parent is moved, so the child's collider has to follow through the hierarchy.
    parent.GetTransform().SetPosition({-20, 0, 0});
    EXPECT_THAT(SphereOverlap({0, 0, 0}, 0.1f), IsEmpty());
    EXPECT_THAT(SphereOverlap({20, 0, 0}, 0.1f), ElementsAre("Ball"));
    EXPECT_THAT(SphereOverlap({-20, 0, 0}, 0.1f), ElementsAre("Child"));

    // Shape fields too, within the same frame.
    ball.SetRadius(3.0f);
    // With radius 3 the ball at x = 20 starts at 17; with its former 0.5 it started at 19.5 and
    // the probe would miss.
    EXPECT_THAT(SphereOverlap({17.5f, 0, 0}, 0.1f), ElementsAre("Ball"));
}

TEST_F(OverlapTest, ClonedCollidersKeepTheirFields) {
    // The prototype stands outside the scene, so the query at the end can find the copy's
    // colliders alone.
    GameObject prototype("Explosion");
    // The last query asks for layer 7, so it also proves that the copy kept the layer.
    prototype.SetLayer(7);
    auto& sphere = prototype.AddComponent<SphereCollider>();
    sphere.SetRadius(2.0f);
    sphere.SetCenter({0, 1, 0});
    sphere.SetIsTrigger(true);
    auto& capsule = prototype.AddComponent<CapsuleCollider>();
    capsule.SetDirection(0);
    prototype.AddComponent<BoxCollider>().SetSize({1, 2, 3});
    prototype.AddComponent<RigidBody>().SetIsKinematic(true);

    // Every field is set before the copy is made, each to a value the checks below compare.
    GameObject& copy = GetScene().Instantiate(prototype);
    copy.GetTransform().SetPosition({5, 0, 0});

    auto* copiedSphere = copy.GetComponent<SphereCollider>();
    ASSERT_NE(copiedSphere, nullptr);
    EXPECT_EQ(copiedSphere->Radius(), 2.0f);
    EXPECT_EQ(copiedSphere->Center(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(copiedSphere->IsTrigger());
    EXPECT_EQ(copy.GetComponent<CapsuleCollider>()->Direction(), 0);
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->Size(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(copy.GetComponent<RigidBody>()->IsKinematic());
    // Inside the sphere and touching the top of the box, clear of the capsule along x.
    EXPECT_THAT(SphereOverlap({5, 1.05f, 0}, 0.05f, PhysicsWorld::LayerBit(7)),
                ElementsAre("Explosion", "Explosion"));
}

TEST_F(OverlapTest, NegativeRadiusFindsNothing) {
    AddSphere("Ball", {0, 0, 0}, 0.5f);
    // Holds a null entry beforehand to show that a query without results still clears the list.
    std::vector<Collider*> found{nullptr};

    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, -1.0f, PhysicsWorld::AllLayers, found), 0u);
    EXPECT_THAT(found, IsEmpty());
}

} // namespace
} // namespace roomfall
