#include "platform/graphics/Camera.h"

#include "platform/graphics/GraphicsComponents.h"
#include "platform/math/Rotation.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

namespace roomfall {
namespace {

class CameraFixture : public SceneFixture {
protected:
    // Runs before each test body, so the graphics components are registered by the time AddCamera
    // adds one.
    CameraFixture() { RegisterGraphicsComponents(Registry()); }

    // The default tag makes the camera a candidate for Camera::Main; pass another tag to keep it
    // out. The returned reference points into the scene's object, so it is good only while that
    // object lives.
    Camera& AddCamera(std::string name, glm::vec3 position, glm::vec3 eulerDegrees,
                      std::string tag = "MainCamera") {
        GameObject& object = GetScene().CreateObject(std::move(name));
        object.SetTag(std::move(tag));
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(FromEulerDegrees(eulerDegrees));
        return object.AddComponent<Camera>();
    }
};

struct ProjectionCase {
    std::string Name;
    glm::vec3 CameraPosition;
    glm::vec3 CameraRotation;
    glm::vec3 World;
    // x and y are pixels from the bottom left corner; z is the distance along the view direction
    // in world units, negative behind the camera.
    glm::vec3 Screen;
};

// GoogleTest finds this overload by argument type and prints the name in failure messages instead
// of the raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* out) {
    *out << c.Name;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraProjection : public CameraFixture, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, ProjectsWorldPointsOntoTheGameScreen) {
    const ProjectionCase& c = GetParam();
    Camera& camera = AddCamera("Camera", c.CameraPosition, c.CameraRotation);
    glm::vec3 screen = camera.WorldToScreen(c.World);
    EXPECT_NEAR(screen.x, c.Screen.x, 0.01f);
    EXPECT_NEAR(screen.y, c.Screen.y, 0.01f);
    // Depth is in world units, not pixels, so its tolerance is tighter.
    EXPECT_NEAR(screen.z, c.Screen.z, 1e-4f);
}

// A 60° vertical view: at distance d the screen's half height spans d·tan 30° = 0.57735·d world
// units, which are 480 pixels; the half width (270 pixels) spans 0.32476·d.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjection,
    ::testing::Values(
        ProjectionCase{"AheadLandsInTheCentre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {270, 480, 10}},
        ProjectionCase{"RightIsRight", {0, 0, 0}, {0, 0, 0}, {0.57735f, 0, 1}, {270 + 480, 480, 1}},
        ProjectionCase{"UpIsUp", {0, 0, 0}, {0, 0, 0}, {0, 0.57735f, 1}, {270, 960, 1}},
        ProjectionCase{"TopRightCorner", {0, 0, 0}, {0, 0, 0}, {0.32476f, 0.57735f, 1}, {540, 960, 1}},
        ProjectionCase{"BehindHasNegativeDepth", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {270, 480, -5}},
        // Turned right by 90°, the camera looks along +x and the world's -z is on its right.
        ProjectionCase{"TurnedRight", {0, 0, 0}, {0, 90, 0}, {4, 0, -0.57735f * 4}, {270 + 480, 480, 4}},
        // Looking down 90° from above, the world's +z is the top of the screen.
        ProjectionCase{"LookingStraightDown", {0, 10, 0}, {90, 0, 0}, {0, 0, 0.57735f * 10}, {270, 960, 10}},
        ProjectionCase{"OffsetCamera", {3, 2, 1}, {0, 0, 0}, {3, 2, 11}, {270, 480, 10}}),
    CaseName{});

// The same three points (ahead, up and right at the reference screen's edges, distance 1) on
// screens of other shapes.
struct ShapeCase {
    std::string Name;
    glm::vec2 Screen;
    glm::vec2 Ahead;
    glm::vec2 Up;
    glm::vec2 Right;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.Name;
}

class CameraOnScreen : public CameraFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CameraOnScreen, ShowsAtLeastTheReferenceViewAroundTheScreensMiddle) {
    const ShapeCase& c = GetParam();
    GetScene().SetScreenSize(c.Screen);
    Camera& camera = AddCamera("Main Camera", {0, 0, 0}, {0, 0, 0});
    const auto expectAt = [&](glm::vec3 world, glm::vec2 expected) {
        const glm::vec3 screen = camera.WorldToScreen(world);
        EXPECT_NEAR(screen.x, expected.x, 0.01f);
        EXPECT_NEAR(screen.y, expected.y, 0.01f);
        const ScreenRay ray = camera.ScreenPointToRay(expected);
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(world), ray.Direction)), 0.0f, 1e-4f);
    };
    expectAt({0, 0, 10}, c.Ahead);
    expectAt({0, 0.57735f, 1}, c.Up);
    expectAt({0.57735f, 0, 1}, c.Right);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraOnScreen,
    ::testing::Values(ShapeCase{"Reference", {540, 960}, {270, 480}, {270, 960}, {750, 480}},
                      // The same pixels per unit: the reference's top edge lies 120 below the top.
                      ShapeCase{"TallPhone", {540, 1200}, {270, 600}, {270, 1080}, {750, 600}},
                      // The world shown at 540 / 960 of its size, so the reference's top is the top.
                      ShapeCase{"Landscape", {960, 540}, {480, 270}, {480, 540}, {750, 270}}),
    CaseName{});

TEST_F(CameraFixture, TheLevelCameraSeesThePlayerBelowTheCentreAndRightOfItOnTheRight) {
    // Above and behind the player, looking down at 55°, as the level scene places it.
    Camera& camera = AddCamera("Main Camera", {0, 14, -9}, {55, 0, 0});
    // The player is at (0, -13, 9) from the camera, and the view direction is about (0, -0.819,
    // 0.574), which gives a depth of about 15.8.
    glm::vec3 player = camera.WorldToScreen({0, 1, 0});
    // Two units along the camera's own right axis change neither depth nor height, so y must stay
    // equal while x grows by about 105 pixels.
    glm::vec3 right = camera.WorldToScreen({2, 1, 0});
    EXPECT_NEAR(player.x, 270.0f, 0.01f);
    EXPECT_GT(player.z, 0.0f);
    EXPECT_GT(right.x, player.x);
    EXPECT_NEAR(right.y, player.y, 0.01f);
}

TEST_F(CameraFixture, ScreenPointToRayPassesThroughTheProjectedPoint) {
    Camera& camera = AddCamera("Main Camera", {1, 14, -9}, {55, 20, 0});
    const glm::vec3 world(2.0f, 0.5f, 3.0f);
    glm::vec3 screen = camera.WorldToScreen(world);
    // The depth is dropped here, so the round trip can recover only the line through the point,
    // not the point itself.
    ScreenRay ray = camera.ScreenPointToRay({screen.x, screen.y});
    glm::vec3 toPoint = world - ray.Origin;
    // Projects the point onto the ray. The dot product is a distance along the ray only if
    // Direction has unit length, which is checked next.
    glm::vec3 closest = ray.Origin + ray.Direction * glm::dot(toPoint, ray.Direction);
    EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(closest, world), 0.0f, 1e-3f);
    // A near plane point away from the screen's centre is a little farther than NearClip from the
    // camera, hence the wide tolerance.
    EXPECT_NEAR(glm::distance(ray.Origin, camera.GetTransform().Position()), camera.NearClip(), 0.05f);
}

TEST_F(CameraFixture, TheMainCameraIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
    EXPECT_EQ(Camera::Main(GetScene()), nullptr);
    // Created first and enabled, so only its tag keeps it from being chosen.
    AddCamera("Minimap", {}, {}, "Untagged");
    // These references are used after more objects are created, so creating objects must not move
    // existing components.
    Camera& hidden = AddCamera("Hidden", {}, {});
    Camera& disabled = AddCamera("Disabled", {}, {});
    Camera& main = AddCamera("Main", {}, {});
    hidden.Owner().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::Main(GetScene()), &main);
    // Hidden was created before Main, so it takes over once active again, while Disabled is still
    // passed over.
    hidden.Owner().SetActive(true);
    EXPECT_EQ(Camera::Main(GetScene()), &hidden);
}

} // namespace
} // namespace roomfall
