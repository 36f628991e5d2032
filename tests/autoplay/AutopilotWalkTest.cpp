/*
 * Walks the arena's player with the autopilot's finger and checks direction, speed and route.
 * WalkFrame turns a ground direction and a strength into a drag for the current camera, lets
 * PointerDriver make the events, feeds them to the pointer and steps one frame. The heading and
 * strength tests repeat that with a fixed direction, the route test with the next point
 * RouteFollower gives. The camera is read anew each frame, so a drag stays right while the camera
 * moves.
 */
#include "autoplay/DragMapping.h"
#include "autoplay/PointerDriver.h"
#include "autoplay/RouteFollower.h"
#include "platform/math/Yaw.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/Scene.h"
#include "player/MovementSystem.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "player/WalkStick.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

using nlohmann::json;

// Drives the arena's player with the autopilot's finger, as the app feeds its events.
class AutopilotWalkTest : public PlayerArenaTest {
protected:
    // The order is kept, since a driver may lift the finger and press again within one answer.
    void Feed(const std::vector<InputEvent>& events) {
        for (const InputEvent& event : events) {
            if (event.Type == InputEvent::Kind::Down) {
                Press(event.Position);
            } else if (event.Type == InputEvent::Kind::Move) {
                MoveTo(event.Position);
            } else if (event.Type == InputEvent::Kind::Up) {
                Release();
            }
        }
    }

    // One frame of walking along the ground direction, the drag worked out from the camera as it
    // stands.
    void WalkFrame(glm::vec3 direction, float strength = 1.0f) {
        // The finger is a member and so remembers its hold between frames; the events of one frame
        // continue the drag of the last.
        std::vector<InputEvent> events;
        _finger.Drag(GetScene().ScreenSize(),
                     DragForDirection(WalkCameraYaw(GetScene()), direction, DragLengthForStrength(strength)),
                     events);
        Feed(events);
        StepFrames(1);
    }

private:
    PointerDriver _finger;
};

// CameraYaw is in degrees about the vertical axis; Direction need not have length 1, as the test
// normalises it.
struct HeadingCase {
    std::string Name;
    float CameraYaw;
    glm::vec3 Direction;
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << c.Name;
}

// The fixture already derives from a GoogleTest test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second base test.
class AutopilotDragTest : public AutopilotWalkTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(AutopilotDragTest, TheDragForAWorldDirectionWalksThePlayerThatWay) {
    const HeadingCase& c = GetParam();
    StartArena();
    // The camera turns behind the player as it does after a door.
    GameObject& door = GetScene().CreateObject("Door");
    door.GetTransform().SetRotation(YawRotation(c.CameraYaw));
    Player().RefeshCameraOffset(door);
    // Gives the camera time to finish its turn, so the walk is measured from a settled view.
    StepFrames(100);
    const glm::vec3 start = PlayerPosition();

    const glm::vec3 wanted = glm::normalize(c.Direction);
    for (int frame = 0; frame < 30; ++frame) {
        WalkFrame(wanted);
    }

    const glm::vec3 walked = PlayerPosition() - start;
    // Checked before the normalising below, which would divide by zero for a player that never
    // moved. The allowed 0.002 on the dot product is an angle of about 3.6 degrees.
    ASSERT_GT(glm::length(walked), 2.0f);
    EXPECT_NEAR(glm::dot(glm::normalize(walked), wanted), 1.0f, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Headings, AutopilotDragTest,
                         ::testing::Values(HeadingCase{"AheadWithTheCameraAhead", 0, {0, 0, 1}},
                                           HeadingCase{"SidewaysWithTheCameraAhead", 0, {-1, 0, 0}},
                                           HeadingCase{"DiagonalWithTheCameraTurnedRight", 90, {1, 0, -1}},
                                           HeadingCase{"LeftWithTheCameraBehindOnTheLeft", -135, {-1, 0, 0}},
                                           HeadingCase{"BackWithTheCameraTurnedAround", 180, {0.3f, 0, -1}}),
                         CaseName{});

struct StrengthCase {
    std::string Name;
    float Strength;
    glm::vec3 Direction;
};

void PrintTo(const StrengthCase& c, std::ostream* out) {
    *out << c.Name;
}

class AutopilotStrengthTest : public AutopilotWalkTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(AutopilotStrengthTest, TheDragForAStrengthWalksAtThatShareOfFullSpeed) {
    const StrengthCase& c = GetParam();
    StartArena();
    // A few frames of the same drag, so the speed is read from a walk under way.
    for (int frame = 0; frame < 3; ++frame) {
        WalkFrame(glm::normalize(c.Direction), c.Strength);
    }
    // The gun in hand slows the player, so its modifier comes off the base speed of 4. The
    // tolerance below is the speed that one pixel of drag is worth: full speed shared over the
    // pixels of FullSpeedRadius.
    const float fullSpeed = 4.0f - Gun().MovementDecreaseModifer;
    // The finger holds whole pixels, which moves the drag's length by less than a pixel.
    EXPECT_NEAR(Movement().GetSpeed(), c.Strength * fullSpeed, fullSpeed / WalkStick::FullSpeedRadius);
}

INSTANTIATE_TEST_SUITE_P(Strengths, AutopilotStrengthTest,
                         ::testing::Values(StrengthCase{"FullAhead", 1.0f, {0, 0, 1}},
                                           StrengthCase{"HalfAhead", 0.5f, {0, 0, 1}},
                                           StrengthCase{"HalfDiagonal", 0.5f, {1, 0, 1}},
                                           StrengthCase{"QuarterSideways", 0.25f, {-1, 0, 0}}),
                         CaseName{});

TEST_F(AutopilotWalkTest, TheRouteLeadsAroundAWallThatStopsAStraightWalk) {
    // Taken as scaled unit boxes, the wall spans x -3 to 3 around z 4 and the floor x -6 to 6,
    // which leaves a way past either end. The goal at z 8 lies straight behind the wall.
    StartArena([](json& scene) {
        scene["objects"].push_back(json::parse(R"({
          "name": "Course",
          "components": [{"type": "NavigationSurface", "_buildOnStart": true}],
          "children": [
            {
              "name": "CourseFloor",
              "layer": 8,
              "position": [0, -0.25, 4],
              "scale": [12, 0.5, 16],
              "components": [{"type": "BoxCollider"}, {"type": "NavigationWalkable"}]
            },
            {
              "name": "Wall",
              "position": [0, 1, 4],
              "scale": [6, 2, 1],
              "components": [{"type": "BoxCollider"}, {"type": "NavigationObstacle"}]
            }
          ]
        })"));
    });
    // The surface is built on start, so a frame has to pass before the navigation can answer.
    StepFrames(1);
    const NavigationWorld& navigation = *GetScene().GetSystem<NavigationWorld>();
    const glm::vec3 goal(0.0f, 0.0f, 8.0f);

    RouteFollower route;
    std::size_t mostCorners = 0;
    int frames = 0;
    // Ends on arrival within half a unit or after 400 frames, so a player stuck at the wall fails
    // the test instead of looping for ever.
    for (; frames < 400 && glm::distance(PlayerPosition(), goal) > 0.5f; ++frames) {
        const glm::vec3 position = PlayerPosition();
        WalkFrame(route.NextPoint(&navigation, position, goal) - position);
        // Keeps the largest count, because near the goal the remaining route may be a straight
        // line again.
        mostCorners = std::max(mostCorners, route.Corners().size());
    }

    EXPECT_LT(frames, 400) << "stopped at " << PlayerPosition().x << ", " << PlayerPosition().z;
    // Round one end of the wall: the path bent between its ends.
    EXPECT_GE(mostCorners, 3u);
}

} // namespace
} // namespace roomfall
