/*
 * Pins down how a follower flies a transform along the points of a path. Step moves and turns the
 * transform toward the current point, and Advance decides whether the next point becomes current;
 * neither does the other's work. A flight is therefore a loop of Step and then Advance until
 * IsDone. The tests pass positions and time steps by hand, so no scene frame is run.
 */
#include "enemies/PathFollower.h"

#include "platform/math/CubicBezierPath.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFixture.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <ostream>
#include <string>

namespace roomfall {
namespace {

// Control points evenly spaced on the z axis make a straight flight whose points lie at z = 1, 2, 3.
CubicBezierPath StraightPath() {
    // These control points reduce the curve to z = 3t, so the three points belong to t = 1/3, 2/3
    // and 1. The start at z = 0 is not one of them.
    return CubicBezierPath({0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, 3);
}

class PathFollowerTest : public SceneFixture {
protected:
    Transform& Flier() { return _flier.GetTransform(); }

private:
    // The base class is constructed before this member, so its scene is ready to create the
    // object.
    GameObject& _flier = GetScene().CreateObject("Shot");
};

TEST_F(PathFollowerTest, AStepMovesTowardTheCurrentPointBySpeedTimesDeltaAndLooksAtIt) {
    Flier().SetPosition({1, 0, 0});
    // The follower can be const because a step changes the transform and leaves the current point
    // alone.
    const PathFollower follower(StraightPath(), 2.0f);
    follower.Step(Flier(), 0.1f);
    const glm::vec3 toPoint = glm::normalize(glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0));
    // 2 units/s for 0.1 s is 0.2 units, well short of the point about 1.41 away, so the step is
    // not cut off.
    EXPECT_NEAR(glm::distance(Flier().Position(), glm::vec3(1, 0, 0) + 0.2f * toPoint), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(Flier().Forward(), toPoint), 1.0f, 1e-6f);
}

struct StepCase {
    std::string Name;
    float Speed;
    float DeltaTime;
    // Where the flier ends on the z axis, starting at 0 with the point at z = 1.
    float EndZ;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.Name;
}

class PathStepTest : public PathFollowerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PathStepTest, AStepNeverPassesTheCurrentPoint) {
    const StepCase& c = GetParam();
    PathFollower follower(StraightPath(), c.Speed);
    follower.Step(Flier(), c.DeltaTime);
    EXPECT_NEAR(glm::distance(Flier().Position(), glm::vec3(0, 0, c.EndZ)), 0.0f, 1e-6f);
    // Even a step that lands on the point leaves it current; moving on takes a call to Advance.
    EXPECT_EQ(follower.Index(), 0u);
}

// Speed times delta gives 0.5, 1, 10 and 0 units. Only the 10 is cut, to the 1 unit that separates
// the flier from its point.
INSTANTIATE_TEST_SUITE_P(Steps, PathStepTest,
                         ::testing::Values(StepCase{"ShortOfThePoint", 5, 0.1f, 0.5f},
                                           StepCase{"ExactlyOnThePoint", 10, 0.1f, 1},
                                           StepCase{"FarEnoughToPassIt", 100, 0.1f, 1},
                                           StepCase{"ZeroDelta", 100, 0, 0}),
                         CaseName{});

struct ReachCase {
    std::string Name;
    float DistanceFromPoint;
    bool Advances;
};

void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.Name;
}

class PathReachTest : public PathFollowerTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PathReachTest, TheNextPointBecomesCurrentOnlyCloserThanTheReachDistance) {
    const ReachCase& c = GetParam();
    PathFollower follower(StraightPath(), 1.0f);
    // The flier is put beside the first point, at the same z, so its x alone is the distance
    // tested.
    Flier().SetPosition({c.DistanceFromPoint, 0, 1});
    EXPECT_EQ(follower.Advance(Flier()), c.Advances);
    EXPECT_EQ(follower.Index(), c.Advances ? 1u : 0u);
}

// The comparison is strict: 0.019 is close enough, while 0.02, the reach distance itself, is not.
INSTANTIATE_TEST_SUITE_P(Distances, PathReachTest,
                         ::testing::Values(ReachCase{"OnThePoint", 0, true},
                                           ReachCase{"JustInside", 0.019f, true},
                                           ReachCase{"AtTheReachDistance", 0.02f, false},
                                           ReachCase{"FarAway", 0.5f, false}),
                         CaseName{});

TEST_F(PathFollowerTest, ReachingTheLastPointEndsTheFlightAtIndexN) {
    PathFollower follower(StraightPath(), 10.0f);
    int frames = 0;
    // The limit of 10 frames makes a flight that never ends fail the count below instead of
    // hanging the test.
    while (!follower.IsDone() && frames < 10) {
        follower.Step(Flier(), 0.1f);
        follower.Advance(Flier());
        ++frames;
    }
    // One unit per frame reaches one point per frame.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(follower.Index(), follower.Path().Count());
    EXPECT_NEAR(glm::distance(Flier().Position(), follower.Path().Last()), 0.0f, 1e-6f);

    // Stepping a finished flight must be harmless: the position stays exactly equal, Advance
    // returns false and the index does not run past 3.
    const glm::vec3 landed = Flier().Position();
    follower.Step(Flier(), 0.1f);
    EXPECT_FALSE(follower.Advance(Flier()));
    EXPECT_EQ(Flier().Position(), landed);
    EXPECT_EQ(follower.Index(), 3u);
}

TEST_F(PathFollowerTest, PointsOnTopOfEachOtherAreTakenOnePerAdvance) {
    const glm::vec3 spot(2, 0, 2);
    PathFollower follower(CubicBezierPath(spot, spot, spot, spot, 3), 1.0f);
    Flier().SetPosition(spot);
    // All three points are within reach from the start, yet each call takes just one, so the index
    // goes 1, 2, 3 and never skips.
    for (std::size_t index = 1; index <= 3; ++index) {
        EXPECT_TRUE(follower.Advance(Flier()));
        EXPECT_EQ(follower.Index(), index);
    }
    EXPECT_TRUE(follower.IsDone());
}

} // namespace
} // namespace roomfall
