/*
 * Drives rigid bodies through fixed physics steps and checks where they end up among walls,
 * corners and pillars. A test places colliders, gives a body a velocity that lasts or a
 * MovePosition target that serves one step, then calls StepPhysics and compares the position of
 * the transform. The length of a step follows from the numbers: 50 steps at speed 3 cover 3 units,
 * so one step is 0.02 s. The walker's radius is 0.5 and the usual wall face stands at x = 3, so a
 * stopped walker stands at x = 2.5.
 */
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsFixture.h"

#include <gmock/gmock.h>
#include <optional>
#include <string>

namespace roomfall {
namespace {

using ::testing::FloatNear;

constexpr float WalkerRadius = 0.5f;
// Pushes end where the solids touch; allow for the rounding of many small steps.
constexpr float ContactSlack = 1e-3f;

class RigidBodyTest : public PhysicsFixture {
protected:
    // An upright capsule of radius 0.5 standing on `position`, as characters are built.
    RigidBody& AddWalker(glm::vec3 position, const std::string& name = "Walker") {
        GameObject& walker = Place(name, position, 6);
        auto& capsule = walker.AddComponent<CapsuleCollider>();
        capsule.SetRadius(WalkerRadius);
        capsule.SetHeight(2.0f);
        // Half the height of 2 as the centre puts the capsule's lowest point at the object's own
        // position, so the positions compared below are those of the feet.
        capsule.SetCenter({0, 1, 0});
        return walker.AddComponent<RigidBody>();
    }

    // A wall across the x axis whose near face stands at x = 3.
    BoxCollider& AddWallAhead(float thickness = 0.2f) {
        // A box is placed by its centre, so half the thickness is added: 0.2 gives 3.1 and 0.01
        // gives 3.005, both with the near face at 3.
        return AddBox("Wall", {3.0f + 0.5f * thickness, 1, 0}, {thickness, 3, 20});
    }

    static glm::vec3 PositionOf(const Component& component) { return component.GetTransform().Position(); }
};

struct StopCase {
    const char* Name;
    float WallThickness;
    // Either a velocity or the target of one physics move.
    glm::vec3 Velocity;
    std::optional<glm::vec3> Target;
    // Must be enough steps to reach the wall, because the final position is compared too, not just
    // the limit on the way.
    int Ticks;
};

// GoogleTest finds this overload through the argument's namespace and prints a case by its name
// instead of its raw bytes.
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.Name;
}

class WallStopTest : public RigidBodyTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(WallStopTest, BodyStopsAtTheWall) {
    const StopCase& stop = GetParam();
    AddWallAhead(stop.WallThickness);
    RigidBody& body = AddWalker({0, 0, 0});
    body.SetVelocity(stop.Velocity);
    for (int tick = 0; tick < stop.Ticks; ++tick) {
        if (stop.Target) {
            // A target serves one step, so it is set again before each one; after arrival this
            // keeps pressing the body against the wall.
            body.MovePosition(*stop.Target);
        }
        StepPhysics();
        // Checked after every step, so a body that gets through the wall and is brought back later
        // still fails.
        ASSERT_LE(PositionOf(body).x, 3.0f - WalkerRadius + ContactSlack) << "tick " << tick;
    }
    EXPECT_THAT(PositionOf(body).x, FloatNear(3.0f - WalkerRadius, ContactSlack));
    EXPECT_THAT(PositionOf(body).z, FloatNear(0.0f, ContactSlack));
    // Contact stops the movement but leaves the stored velocity as it was set.
    EXPECT_EQ(body.Velocity(), stop.Velocity);
}

// At speed 1000 one step covers 20 units, 2000 times the thin wall's 0.01, so testing just the
// place where a step ends would miss the wall. The far move jumps 200 units in the same way. The
// lambda turns the name of a case into the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Moves, WallStopTest,
    ::testing::Values(StopCase{"Velocity", 0.2f, {5, 0, 0}, std::nullopt, 50},
                      StopCase{"PhysicsMove", 0.2f, {0, 0, 0}, glm::vec3(10, 0, 0), 2},
                      StopCase{"FastVelocityThinWall", 0.01f, {1000, 0, 0}, std::nullopt, 3},
                      StopCase{"FarMoveThinWall", 0.01f, {0, 0, 0}, glm::vec3(200, 0, 0), 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RigidBodyTest, SlidesAlongAWall) {
    AddWallAhead();
    RigidBody& body = AddWalker({0, 0, 0});
    // The wall is met after 2.5 / 3 = 0.83 s. The z part must go on at full speed: 50 × 0.02 × 3 =
    // 3.
    body.SetVelocity({3, 0, 3});
    StepPhysics(50);

    EXPECT_THAT(PositionOf(body).x, FloatNear(3.0f - WalkerRadius, ContactSlack));
    EXPECT_THAT(PositionOf(body).z, FloatNear(3.0f, ContactSlack));
}

TEST_F(RigidBodyTest, StopsInACorner) {
    AddWallAhead();
    // The near face is at z = 3. Both walls are reached together after 2.5 / 4 = 0.625 s, so being
    // kept out of one must not push the body into the other.
    AddBox("Side", {0, 1, 3.1f}, {20, 3, 0.2f});
    RigidBody& body = AddWalker({0, 0, 0});
    body.SetVelocity({4, 0, 4});
    StepPhysics(50);

    EXPECT_THAT(PositionOf(body).x, FloatNear(3.0f - WalkerRadius, ContactSlack));
    EXPECT_THAT(PositionOf(body).z, FloatNear(3.0f - WalkerRadius, ContactSlack));
}

TEST_F(RigidBodyTest, SlidesAlongATurnedWallWithoutEnteringIt) {
    BoxCollider& wall = AddBox("Wall", {4, 1, 0}, {0.2f, 3, 20});
    wall.GetTransform().SetRotation(FromEulerDegrees({0, 30, 0}));
    // The outward normal of the near face, about (-0.87, 0, 0.5) at 30 degrees.
    glm::vec3 normal = wall.GetTransform().Rotation() * glm::vec3(-1, 0, 0);
    RigidBody& body = AddWalker({0, 0, 0});
    body.SetVelocity({5, 0, 0});
    for (int tick = 0; tick < 50; ++tick) {
        StepPhysics();
        // Distance from the body's axis to the wall's face: the distance to the wall's middle
        // plane less half its thickness of 0.2.
        float clearance = glm::dot(PositionOf(body) - glm::vec3(4, 0, 0), normal) - 0.1f;
        ASSERT_GE(clearance, WalkerRadius - ContactSlack) << "tick " << tick;
    }
    // The wall is reached after 0.66 s; for the rest of the second the body slides along it at
    // the part of its velocity along the wall, 2.5, which carries it 0.73 toward +z.
    EXPECT_THAT(PositionOf(body).z, FloatNear(0.733f, 0.005f));
}

TEST_F(RigidBodyTest, GoesAroundARoundPillar) {
    // The pillar stands 0.2 beside the walker's path, so the contact also pushes sideways; dead
    // ahead there would be no side to slide to.
    auto& pillar = Place("Pillar", {3, 0, 0.2f}).AddComponent<CapsuleCollider>();
    pillar.SetHeight(6.0f);
    RigidBody& body = AddWalker({0, 0, 0});
    body.SetVelocity({4, 0, 0});
    for (int tick = 0; tick < 100; ++tick) {
        StepPhysics();
        glm::vec3 offset = PositionOf(body) - glm::vec3(3, 0, 0.2f);
        // Both axes are upright, so the horizontal distance is enough. Two radii of 0.5 keep the
        // axes at least 1 apart.
        ASSERT_GE(glm::length(glm::vec2(offset.x, offset.z)), 2 * WalkerRadius - ContactSlack)
            << "tick " << tick;
    }
    EXPECT_GT(PositionOf(body).x, 3.0f);
}

TEST_F(RigidBodyTest, BoxBodyStopsAtTheWall) {
    AddWallAhead();
    GameObject& crate = Place("Crate", {0, 1, 0}, 7);
    crate.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    auto& body = crate.AddComponent<RigidBody>();
    // The target lies beyond the whole wall, which ends at x = 3.2, and is given for a single
    // step. The crate's half size of 0.5 leads to the stop at 2.5.
    body.MovePosition({6, 1, 0});
    StepPhysics();

    EXPECT_THAT(PositionOf(body).x, FloatNear(2.5f, ContactSlack));
}

TEST_F(RigidBodyTest, IsPushedOutOfAWallItStandsIn) {
    AddWallAhead();
    // The axis is 0.2 from the face, so the walker reaches 0.3 into the wall. Backing out takes
    // 0.3 and leaving by the far side 0.9; one step without any velocity must take the shorter
    // way.
    RigidBody& body = AddWalker({2.8f, 0, 0});
    StepPhysics();

    EXPECT_THAT(PositionOf(body).x, FloatNear(3.0f - WalkerRadius, ContactSlack));
}

TEST_F(RigidBodyTest, UnobstructedMoveLandsExactlyOnTarget) {
    AddWallAhead();
    RigidBody& body = AddWalker({0, 0, 0});
    body.SetVelocity({1, 0, 0});
    // The target replaces the velocity for this step: added together they would end at x = 0.12.
    // The exact comparison also demands that a free move picks up no rounding.
    body.MovePosition({0.1f, 0, 0.3f});
    StepPhysics();

    EXPECT_EQ(PositionOf(body), glm::vec3(0.1f, 0, 0.3f));
}

TEST_F(RigidBodyTest, KinematicBodyMovesOnlyByPhysicsMovesAndThroughWalls) {
    AddWallAhead();
    RigidBody& body = AddWalker({0, 0, 0});
    body.SetIsKinematic(true);
    // Ignored while kinematic; otherwise five steps at this speed would reach x = 0.5.
    body.SetVelocity({5, 0, 0});
    StepPhysics(5);
    EXPECT_EQ(PositionOf(body), glm::vec3(0, 0, 0));

    body.MovePosition({10, 0, 0});
    StepPhysics();
    EXPECT_EQ(PositionOf(body), glm::vec3(10, 0, 0));
}

// One property that keeps a collider from acting as a wall. Each case differs from a plain,
// enabled wall on layer 0 in a single field, so a failure points straight at that property.
struct PassCase {
    const char* Name;
    int Layer;
    bool Trigger;
    bool WithBody;
    bool Enabled;
    bool Active;
};

void PrintTo(const PassCase& c, std::ostream* out) {
    *out << c.Name;
}

class NotAWallTest : public RigidBodyTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(NotAWallTest, BodyPassesThrough) {
    const PassCase& pass = GetParam();
    BoxCollider& wall = AddWallAhead();
    wall.Owner().SetLayer(pass.Layer);
    wall.SetIsTrigger(pass.Trigger);
    // A collider whose object carries a rigid body does not count as a wall, even when that body
    // is kinematic.
    if (pass.WithBody) {
        wall.Owner().AddComponent<RigidBody>().SetIsKinematic(true);
    }
    wall.SetEnabled(pass.Enabled);
    wall.Owner().SetActive(pass.Active);
    RigidBody& body = AddWalker({0, 0, 0});
    body.MovePosition({10, 0, 0});
    StepPhysics();

    // Exact, so even a slight push from the wall on the way through would show.
    EXPECT_EQ(PositionOf(body), glm::vec3(10, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Colliders, NotAWallTest,
                         ::testing::Values(PassCase{"OtherLayer", 7, false, false, true, true},
                                           PassCase{"Trigger", 0, true, false, true, true},
                                           PassCase{"HasRigidBody", 0, false, true, true, true},
                                           PassCase{"Disabled", 0, false, false, false, true},
                                           PassCase{"Inactive", 0, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RigidBodyTest, BodyWhoseColliderIsATriggerIsNotStopped) {
    AddWallAhead();
    RigidBody& body = AddWalker({0, 0, 0});
    // The trigger flag works from the mover's side too: here the wall is solid and the walker's
    // own capsule is the trigger.
    body.Owner().GetComponent<CapsuleCollider>()->SetIsTrigger(true);
    body.MovePosition({10, 0, 0});
    StepPhysics();

    EXPECT_EQ(PositionOf(body), glm::vec3(10, 0, 0));
}

TEST_F(RigidBodyTest, InactiveOrDisabledBodyDropsItsMove) {
    RigidBody& body = AddWalker({0, 0, 0});
    body.MovePosition({5, 0, 0});
    body.Owner().SetActive(false);
    // The step taken while inactive must discard the target. If it were kept, the body would jump
    // to x = 5 in the next step, once active again.
    StepPhysics();
    body.Owner().SetActive(true);
    StepPhysics();
    EXPECT_EQ(PositionOf(body), glm::vec3(0, 0, 0));

    body.SetVelocity({1, 0, 0});
    // A disabled body does not follow its velocity either; one step would have moved it by 0.02.
    body.SetEnabled(false);
    StepPhysics();
    EXPECT_EQ(PositionOf(body), glm::vec3(0, 0, 0));
}

TEST_F(RigidBodyTest, ChildBodyMovesInWorldSpace) {
    GameObject& room = Place("Room", {10, 0, 0});
    room.GetTransform().SetRotation(FromEulerDegrees({0, 90, 0}));
    room.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& walker = Place("Walker", {10, 0, 0}, 6, &room);
    walker.AddComponent<SphereCollider>();
    auto& body = walker.AddComponent<RigidBody>();
    // The target is in world space although the parent is turned and scaled. Read as a local
    // position it would end at (12, 0, -24).
    body.MovePosition({12, 0, 1});
    StepPhysics();

    // Passing through the parent's transform rounds, so a small difference is allowed here.
    EXPECT_LT(glm::length(PositionOf(body) - glm::vec3(12, 0, 1)), 1e-5f);
}

TEST_F(RigidBodyTest, WallsSeenAfterMovingInTheSameFrame) {
    BoxCollider& wall = AddWallAhead();
    wall.GetTransform().SetPosition({-20, 1, 0});
    RigidBody& body = AddWalker({0, 0, 0});
    // Moved after the walker was placed, with no step in between. The next step must use the
    // wall's present transform, not one remembered from x = -20.
    wall.GetTransform().SetPosition({3.1f, 1, 0});
    body.MovePosition({10, 0, 0});
    StepPhysics();

    EXPECT_THAT(PositionOf(body).x, FloatNear(3.0f - WalkerRadius, ContactSlack));
}

} // namespace
} // namespace roomfall
