/*
 * Drives the player in a small arena with simulated touches and stepped frames, then checks
 * walking, turning, the animator's MoveX and MoveZ, and the camera that follows. A typical test
 * calls StartArena, presses, lets a frame pass, moves the pointer and steps on; stored upgrades
 * and scene edits go in before or through StartArena, so the session starts with them. The player
 * begins at the origin facing +z with the camera looking along yaw 0, so a later position is also
 * the way walked. Tests that count physics ticks call Session().StepFrame with chosen seconds.
 */
#include "player/MovementSystem.h"

#include "platform/animation/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Angles.h"
#include "platform/math/Rotation.h"
#include "platform/math/Yaw.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace roomfall {
namespace {

struct StrengthCase {
    std::string Name;
    float DragPixels;
    float Strength;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name when a
// test fails; without it the struct would be shown as raw bytes.
void PrintTo(const StrengthCase& c, std::ostream* out) {
    *out << c.Name;
}

class DragStrengthTest : public PlayerArenaTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(DragStrengthTest, TheDragLengthSetsTheWalkStrength) {
    const StrengthCase& c = GetParam();
    StartArena();
    StartDrag({0.0f, c.DragPixels});
    StepFrames(1);
    // Dragging up walks straight ahead: the forward component is the whole strength.
    EXPECT_FLOAT_EQ(Anim().GetFloat("MoveZ"), c.Strength);
    EXPECT_NEAR(Anim().GetFloat("MoveX"), 0.0f, 1e-6f);
    // The gun's penalty comes off the base speed of 4 before the strength scales it, so half a
    // drag gives half of the reduced speed.
    EXPECT_FLOAT_EQ(Movement().GetSpeed(), c.Strength * (4.0f - Gun().MovementDecreaseModifer));
}

// The expected strengths follow (length - 10) / 90, held between 0 and 1: 19 pixels give 9 / 90 =
// 0.1, 55 give 45 / 90 = 0.5, and 300 stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragStrengthTest,
    ::testing::Values(StrengthCase{"InTheDeadZone", 4, 0.0f}, StrengthCase{"AtTheDeadZonesEdge", 10, 0.0f},
                      StrengthCase{"JustPastTheDeadZone", 19, 0.1f}, StrengthCase{"Halfway", 55, 0.5f},
                      StrengthCase{"AtTheRadius", 100, 1.0f}, StrengthCase{"Long", 300, 1.0f}),
    CaseName{});

struct DirectionCase {
    std::string Name;
    // The heading of the door the player last passed, which turns the camera's offset.
    float CameraYaw;
    glm::vec2 Drag;
    glm::vec3 Walk;
};

void PrintTo(const DirectionCase& c, std::ostream* out) {
    *out << c.Name;
}

class WalkDirectionTest : public PlayerArenaTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(WalkDirectionTest, TheDragWalksRelativeToTheCamerasHeading) {
    const DirectionCase& c = GetParam();
    StartArena();
    GameObject& door = GetScene().CreateObject("Door");
    door.GetTransform().SetRotation(YawRotation(c.CameraYaw));
    Player().RefeshCameraOffset(door);
    // The camera eases to its new offset, so it gets 100 frames to settle. The assertion below
    // ends the test if it has not, because the walk would then be compared with the wrong heading.
    StepFrames(100);
    const Camera& camera = *Camera::Main(GetScene());
    // Compared as an angle rather than by plain subtraction, because headings near 180 and -180
    // are the same direction.
    ASSERT_NEAR(DeltaAngle(YawOf(camera.GetTransform().Forward()), c.CameraYaw), 0.0f, 0.01f);

    StartDrag(c.Drag);
    StepFrames(20);
    // The camera turns a little after a player walking across its view, and the walk with it.
    const glm::vec3 walked = PlayerPosition();
    EXPECT_NEAR(walked.y, 0.0f, 1e-5f);
    // A dot product of 0.995 leaves about 5.7 degrees of room for that turn of the camera.
    EXPECT_NEAR(glm::dot(glm::normalize(walked), c.Walk), 1.0f, 5e-3f);
    // Without a target the character turns to face where it walks.
    EXPECT_NEAR(glm::dot(PlayerObject().GetTransform().Forward(), c.Walk), 1.0f, 5e-3f);
}

// At yaw 90 the camera looks along +x, so up on the screen becomes +x and right becomes -z.
INSTANTIATE_TEST_SUITE_P(
    Headings, WalkDirectionTest,
    ::testing::Values(DirectionCase{"UpAlongTheCamera", 0, {0, 100}, {0, 0, 1}},
                      DirectionCase{"RightToTheCamerasRight", 0, {100, 0}, {1, 0, 0}},
                      DirectionCase{"DownTowardTheCamera", 0, {0, -100}, {0, 0, -1}},
                      DirectionCase{"UpWithTheCameraTurnedRight", 90, {0, 100}, {1, 0, 0}},
                      DirectionCase{"RightWithTheCameraTurnedRight", 90, {100, 0}, {0, 0, -1}},
                      DirectionCase{"UpWithTheCameraTurnedAround", 180, {0, 100}, {0, 0, -1}}),
    CaseName{});

// The drag points down and left while the enemy stands ahead and to the right, so the two
// directions are nearly opposite: their dot product at the start is about -0.96. The character has
// to keep facing the enemy, so the walk shows as a negative forward component instead of a turn.
TEST_F(PlayerArenaTest, DraggingAwayFromATargetWalksBackwardsFacingIt) {
    StartArena();
    AddEnemy("Enemy", {2.0f, 0.0f, 3.0f});
    StartDrag({-30.0f, -100.0f});
    StepFrames(15);
    const glm::vec3 toTarget = glm::normalize(glm::vec3(2.0f, 0.0f, 3.0f) - PlayerPosition());
    EXPECT_NEAR(glm::dot(PlayerObject().GetTransform().Forward(), toTarget), 1.0f, 1e-3f);
    EXPECT_LT(Movement().GetMoveZ(), -0.5f);
    EXPECT_LT(Anim().GetFloat("MoveZ"), -0.5f);
    EXPECT_LT(PlayerPosition().z, 0.0f);
}

// One step of a touch: 'p' press at a point, 'm' move to a point, 'r' release; each followed by
// a few frames.
struct TouchStep {
    // Any value other than 'p' and 'm' is handled as a release.
    char Kind;
    // Not read for a release, which is why {'r'} can leave it out.
    glm::vec2 At{0.0f};
};

struct TouchEndingCase {
    std::string Name;
    std::vector<TouchStep> Touch;
};

void PrintTo(const TouchEndingCase& c, std::ostream* out) {
    *out << c.Name;
}

class FaceTargetAfterTouchTest : public PlayerArenaTest,
                                 public ::testing::WithParamInterface<TouchEndingCase> {};

TEST_P(FaceTargetAfterTouchTest, TheCharacterTurnsTowardItsTargetHoweverTheLastTouchEnded) {
    const TouchEndingCase& c = GetParam();
    StartArena();
    for (const TouchStep& step : c.Touch) {
        if (step.Kind == 'p') {
            Press(step.At);
        } else if (step.Kind == 'm') {
            MoveTo(step.At);
        } else {
            Release();
        }
        StepFrames(3);
    }
    const glm::vec3 position = PlayerPosition();
    // Off to the right and behind, where the character does not face after any of the touches.
    const glm::vec3 enemy = position + glm::vec3(3.0f, 0.0f, -2.0f);
    AddEnemy("Enemy", enemy);
    StepFrames(30);
    ASSERT_NE(Player().Target(), nullptr);
    // The position from before the last 30 frames still holds: either the finger is up or its drag
    // has no length, so the character turns without walking.
    const glm::vec3 toTarget = glm::normalize(enemy - position);
    EXPECT_NEAR(glm::dot(PlayerObject().GetTransform().Forward(), toTarget), 1.0f, 1e-3f);
}

// In the last two cases the finger is still down when the enemy appears, with a drag of zero
// length, which must not block the turn toward a target.
INSTANTIATE_TEST_SUITE_P(
    Touches, FaceTargetAfterTouchTest,
    ::testing::Values(TouchEndingCase{"NoTouchYet", {}},
                      TouchEndingCase{"TapInPlace", {{'p', {270, 540}}, {'r'}}},
                      TouchEndingCase{"DragReleased", {{'p', {270, 480}}, {'m', {270, 580}}, {'r'}}},
                      TouchEndingCase{"TapAfterADrag",
                                      {{'p', {270, 480}}, {'m', {270, 580}}, {'r'}, {'p', {60, 900}}, {'r'}}},
                      TouchEndingCase{"PressHeldInPlace", {{'p', {270, 540}}}},
                      TouchEndingCase{"DragBackToItsStart",
                                      {{'p', {270, 480}}, {'m', {370, 480}}, {'m', {270, 480}}}}),
    CaseName{});

struct GroundCase {
    std::string Name;
    std::string GroundTag;
    // Percent of the base speed: 25 makes the default 4 + 0.25 * 4 = 5.
    float MovementBonus;
    // Of the default speed (4 plus the bonus); -1 stands for the default less the gun's penalty.
    float Factor;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.Name;
}

class GroundSpeedTest : public PlayerArenaTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundSpeedTest, TheGroundAndTheGunSetTheBaseSpeed) {
    const GroundCase& c = GetParam();
    Store().SetFloat(MovementUpgradeKey, c.MovementBonus);
    StartArena([&](nlohmann::json& scene) { ArenaObject(scene, "Ground")["tag"] = c.GroundTag; });
    // A drag of 100 pixels has strength 1, so GetSpeed gives the base speed itself.
    StartDrag({0.0f, 100.0f});
    StepFrames(2);
    const float speedDefault = 4.0f + c.MovementBonus / 100.0f * 4.0f;
    // On NoGravity ground the default is scaled and the gun's penalty does not come off, so a
    // bonus of 25 gives 5 * 0.75 = 3.75.
    const float expected =
        c.Factor < 0.0f ? speedDefault - Gun().MovementDecreaseModifer : speedDefault * c.Factor;
    EXPECT_FLOAT_EQ(Movement().GetSpeed(), expected);
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundSpeedTest,
                         ::testing::Values(GroundCase{"Concrete", "Concrete", 0, -1},
                                           GroundCase{"Untagged", "", 0, -1},
                                           GroundCase{"NoGravity", "NoGravity", 0, 0.75f},
                                           GroundCase{"ConcreteWithBonus", "Concrete", 25, -1},
                                           GroundCase{"NoGravityWithBonus", "NoGravity", 25, 0.75f}),
                         CaseName{});

// The second press lands far from the first one, so a drag still measured from the old start would
// be long enough to walk and turn the character. Position and rotation are compared exactly to
// catch even a small step.
TEST_F(PlayerArenaTest, APressWithoutADragNeitherWalksNorTurns) {
    StartArena();
    StartDrag({100.0f, 0.0f});
    StepFrames(10);
    Release();
    StepFrames(5);
    const glm::vec3 position = PlayerPosition();
    const glm::quat rotation = PlayerObject().GetTransform().Rotation();

    // A press far from where the last drag began.
    Press({60.0f, 900.0f});
    StepFrames(10);
    EXPECT_EQ(PlayerPosition(), position);
    EXPECT_EQ(PlayerObject().GetTransform().Rotation(), rotation);
}

TEST_F(PlayerArenaTest, AfterReleaseTheWalkFadesWhileTheCharacterStops) {
    StartArena();
    StartDrag({0.0f, 100.0f});
    StepFrames(10);
    Release();
    StepFrames(1);
    const glm::vec3 stopped = PlayerPosition();
    float moveZ = Anim().GetFloat("MoveZ");
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        // Compared with the value read one frame earlier, so the ratio is checked frame by frame:
        // a MoveZ of 1 would go to 0.49, then about 0.24, then about 0.12.
        EXPECT_FLOAT_EQ(Anim().GetFloat("MoveZ"), moveZ * 0.49f);
        moveZ = Anim().GetFloat("MoveZ");
    }
    EXPECT_EQ(PlayerPosition(), stopped);
}

struct TickCase {
    std::string Name;
    bool RigidBody;
    float TimeScale;
    // Seconds of real time in the measured frame; the frames before leave 0.01 s of physics
    // backlog, so 0.005 brings no physics tick and 0.015 brings one.
    double FrameSeconds;
    // Seconds of walking at the base speed.
    float Walked;
};

void PrintTo(const TickCase& c, std::ostream* out) {
    *out << c.Name;
}

class WalkTickTest : public PlayerArenaTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(WalkTickTest, ARigidBodyWalksInPhysicsTicksAndAnyOtherCharacterInTheFrameTick) {
    const TickCase& c = GetParam();
    StartArena([&](nlohmann::json& scene) {
        if (!c.RigidBody) {
            auto& components = ArenaObject(scene, "Player")["components"];
            components.erase(std::remove_if(components.begin(), components.end(),
                                            [](const nlohmann::json& component) {
                                                return component["type"] == "RigidBody";
                                            }),
                             components.end());
        }
    });
    Press();
    StepFrames(1);
    MoveTo(ScreenCentre + glm::vec2(0.0f, 100.0f));
    // Set only now, so the frames before run alike whatever the case's scale and leave the same
    // backlog.
    GetScene().GetTime().SetTimeScale(c.TimeScale);
    // The pointer moved after the last frame, so this is the only frame in which the player can
    // walk.
    Session().StepFrame(c.FrameSeconds);
    EXPECT_NEAR(PlayerPosition().z, c.Walked * (4.0f - Gun().MovementDecreaseModifer), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Frames, WalkTickTest,
                         ::testing::Values(TickCase{"RigidBodyWithoutAPhysicsTick", true, 1, 0.005, 0},
                                           TickCase{"RigidBodyWithOnePhysicsTick", true, 1, 0.015, 0.02f},
                                           TickCase{"FrameWalkerWithoutAPhysicsTick", false, 1, 0.005,
                                                    0.005f},
                                           TickCase{"FrameWalkerWithOnePhysicsTick", false, 1, 0.015, 0.015f},
                                           TickCase{"RigidBodyAtTimeScaleZero", true, 0, 0.025, 0},
                                           TickCase{"FrameWalkerAtTimeScaleZero", false, 0, 0.025, 0}),
                         CaseName{});

TEST_F(PlayerArenaTest, TheCameraEasesAfterThePlayerAndTowardItsFieldOfView) {
    StartArena();
    // Points from the camera to the player, so the camera's resting place is the player's position
    // minus this offset.
    const glm::vec3 offset = PlayerPosition() - Camera::Main(GetScene())->GetTransform().Position();
    Player().SetCameraFoV(83.0f);
    StartDrag({0.0f, 100.0f});
    StepFrames(40);
    Release();
    // The player has stopped, and these frames let the easing close the remaining gaps in position
    // and field of view.
    StepFrames(200);

    const Camera& camera = *Camera::Main(GetScene());
    const glm::vec3 player = PlayerPosition();
    const glm::vec3 cameraPosition = camera.GetTransform().Position();
    // Makes sure the player went somewhere; otherwise the camera checks would pass without any
    // following.
    EXPECT_GT(player.z, 3.0f);
    EXPECT_NEAR(glm::distance(cameraPosition, player - offset), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(camera.GetTransform().Forward(), glm::normalize(player - cameraPosition)), 1.0f,
                1e-5f);
    EXPECT_NEAR(camera.FieldOfView(), 83.0f, 1e-3f);
}

TEST_F(PlayerArenaTest, AtTimeScaleZeroNeitherThePlayerNorTheCameraMoves) {
    StartArena();
    StartDrag({0.0f, 100.0f});
    StepFrames(10);
    // The finger stays down on a full-strength drag, so the time scale is the only thing that
    // holds the player still.
    GetScene().GetTime().SetTimeScale(0.0f);
    const glm::vec3 player = PlayerPosition();
    const glm::vec3 camera = Camera::Main(GetScene())->GetTransform().Position();
    StepFrames(10);
    EXPECT_EQ(PlayerPosition(), player);
    EXPECT_EQ(Camera::Main(GetScene())->GetTransform().Position(), camera);
}

struct TurnCase {
    std::string Name;
    // The drag's heading from straight up, clockwise in degrees; the camera looks along yaw 0.
    float DragYaw;
    // The heading divided by the 20 degree step, rounded up: 90 / 20 = 4.5 gives 5, and 135 / 20 =
    // 6.75 gives 7.
    int TicksToFace;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.Name;
}

class TurnTowardWalkTest : public PlayerArenaTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    // Sine on x and cosine on y make yaw 0 point up the screen and yaw 90 point right. The length
    // of 100 pixels is a full-strength drag.
    static glm::vec2 DragToward(float yaw) {
        return ScreenCentre + 100.0f * glm::vec2(std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw)));
    }

    float FacingYaw() { return YawOf(PlayerObject().GetTransform().Forward()); }

    // Frames of one physics step each bring exactly one physics tick.
    void StepPhysicsTick() { Session().StepFrame(Time::PhysicsStepSeconds); }
};

TEST_P(TurnTowardWalkTest, EachPhysicsTickTurnsAtMostTwentyDegreesAndEndsOnTheHeading) {
    const TurnCase& c = GetParam();
    StartArena();
    ASSERT_NEAR(FacingYaw(), 0.0f, 1e-4f);
    Press();
    StepPhysicsTick();
    // Released at once, so the character only turns: it keeps turning toward the last drag.
    MoveTo(DragToward(c.DragYaw));
    Release();
    // Runs two ticks past the arrival to show that the character stays on the heading and does not
    // overshoot.
    for (int tick = 1; tick <= c.TicksToFace + 2; ++tick) {
        StepPhysicsTick();
        // For -135 after three ticks, 135 - 60 = 75 degrees are left; the floor at 0 covers the
        // ticks after arrival.
        const float left = std::max(std::abs(c.DragYaw) - 20.0f * static_cast<float>(tick), 0.0f);
        EXPECT_NEAR(std::abs(DeltaAngle(FacingYaw(), c.DragYaw)), left, 1e-3f) << "tick " << tick;
    }
    EXPECT_EQ(PlayerPosition(), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Drags, TurnTowardWalkTest,
                         ::testing::Values(TurnCase{"WithinOneStep", 15, 1},
                                           TurnCase{"ExactlyOneStep", 20, 1},
                                           TurnCase{"JustOverOneStep", 30, 2}, TurnCase{"Right", 90, 5},
                                           TurnCase{"Left", -90, 5}, TurnCase{"BackLeft", -135, 7},
                                           TurnCase{"Around", 180, 9}),
                         CaseName{});

TEST_F(TurnTowardWalkTest, WhileWalkingTheTurnKeepsTheSamePace) {
    StartArena();
    Press();
    StepPhysicsTick();
    // Walking straight toward the camera leaves its heading, and so the goal, where it is.
    MoveTo(DragToward(180.0f));
    // The half turn takes 180 / 20 = 9 ticks, and the tenth checks that the facing then holds.
    for (int tick = 1; tick <= 10; ++tick) {
        StepPhysicsTick();
        const float left = std::max(180.0f - 20.0f * static_cast<float>(tick), 0.0f);
        EXPECT_NEAR(std::abs(DeltaAngle(FacingYaw(), 180.0f)), left, 1e-2f) << "tick " << tick;
    }
    EXPECT_LT(PlayerPosition().z, 0.0f);
}

TEST_F(PlayerArenaTest, ANewPressStopsTheTurnThatGoesOnAfterRelease) {
    StartArena();
    Press();
    Session().StepFrame(Time::PhysicsStepSeconds);
    MoveTo(ScreenCentre + glm::vec2(0.0f, -100.0f));
    Release();
    // Three ticks of 20 degrees bring the turn to 60 of its 180 degrees, so there is still a turn
    // for the new press to stop.
    for (int tick = 0; tick < 3; ++tick) {
        Session().StepFrame(Time::PhysicsStepSeconds);
    }
    const glm::quat halfway = PlayerObject().GetTransform().Rotation();
    ASSERT_NEAR(AngleDegrees(halfway, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 60.0f, 1e-3f);

    // The new drag starts where the finger goes down, so until it moves there is nothing to turn to.
    Press({400.0f, 300.0f});
    for (int tick = 0; tick < 5; ++tick) {
        Session().StepFrame(Time::PhysicsStepSeconds);
    }
    EXPECT_EQ(PlayerObject().GetTransform().Rotation(), halfway);
}

TEST_F(PlayerArenaTest, EachPhysicsTickTakesATwentiethOfTheFieldOfViewGap) {
    StartArena();
    Player().SetCameraFoV(80.0f);
    // A frame of one physics step brings one tick, which moves the field of view from 60 to 60 +
    // (80 - 60) / 20 = 61.
    Session().StepFrame(0.02);
    EXPECT_FLOAT_EQ(Camera::Main(GetScene())->FieldOfView(), 61.0f);
}

} // namespace
} // namespace roomfall
