/*
 * Runs navigation agents on small walkable pieces and checks where their objects end up frame by
 * frame. A typical test adds a piece, puts an agent on it, sets a destination and steps frames
 * until the path is gone or a frame limit is reached. Further tests interfere on the way: they
 * stop, warp, move, freeze or switch off the agent, or add and destroy pieces under it. Positions
 * are mostly compared on the ground, leaving height out.
 */
#include "platform/navigation/NavigationFixture.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace roomfall {
namespace {

// The frame counts below rest on this step: 40 frames are one second.
constexpr float FrameStep = 1.0f / 40.0f;

class NavigationAgentTest : public NavigationFixture {};

TEST_F(NavigationAgentTest, WalksAroundTheObstacleToItsDestination) {
    // A wall across the middle of the room, open at both ends.
    AddPiece("Room", {0, 0, 0}, {12, 12}, {{{0, 1, 0}, {1, 2, 6}}});
    NavigationAgent& agent = AddAgent({-4, 0, 0});
    ASSERT_TRUE(agent.IsOnMesh());
    agent.SetDestination({4, 0, 0});
    StepFrames(1);
    EXPECT_TRUE(agent.HasPath());
    // The straight line is 8 m long. Around an end of the wall, 3 m to the side, it is at least
    // 10.2 m, so anything over 9 m shows a detour.
    EXPECT_GT(agent.RemainingDistance(), 9.0f) << "the path goes around the wall";

    // The condition also serves as a check on each frame, so a shortcut through the wall fails
    // even if the agent arrives.
    int frames = StepUntil(
        [&] {
            glm::vec3 position = PositionOf(agent);
            EXPECT_FALSE(std::abs(position.x) < 0.5f && std::abs(position.z) < 3.0f)
                << "inside the wall at " << position.x << ", " << position.z;
            return !agent.HasPath();
        },
        240);
    EXPECT_NE(frames, -1);
    EXPECT_LT(GroundDistance(PositionOf(agent), {4, 0, 0}), 0.05f);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavigationAgentTest, WalksNoFasterThanItsSpeed) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    for (float speed : {1.0f, 3.5f, 6.0f}) {
        SCOPED_TRACE(speed);
        NavigationAgent& agent = AddAgent({-12, 0, 0}, speed);
        agent.SetDestination({12, 0, 0});
        glm::vec3 atOneSecond{};
        for (int frame = 1; frame <= 80; ++frame) {
            glm::vec3 before = PositionOf(agent);
            StepFrames(1);
            // At 3.5 m/s a frame allows 0.0875 m. The extra 0.1% is for rounding.
            EXPECT_LE(GroundDistance(before, PositionOf(agent)), speed * FrameStep * 1.001f)
                << "frame " << frame;
            if (frame == 40) {
                atOneSecond = PositionOf(agent);
            }
        }
        // Up to speed after the first second: the second one covers nearly `speed` metres.
        EXPECT_GE(GroundDistance(atOneSecond, PositionOf(agent)), speed * 0.95f);
        // The next agent starts from the same spot down the same hall, so this one has to be gone
        // or the two would steer around each other.
        GetScene().Destroy(agent.Owner());
        StepFrames(1);
    }
}

TEST_F(NavigationAgentTest, BrakesToAHaltAtItsDestination) {
    // 8 m at full speed v with 8 m/s² each way: v / 8 s to speed and the same to brake, so
    // 8 / v + v / 8 s in all. Creeping up on the end would take seconds longer for slow agents.
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    for (float speed : {1.0f, 4.0f}) {
        SCOPED_TRACE(speed);
        NavigationAgent& agent = AddAgent({-4, 0, 0}, speed);
        agent.SetDestination({4, 0, 0});
        // In frames: 325 at 1 m/s and 100 at 4 m/s. At 4 m/s the lower bound of 95 also rules out
        // an agent that starts and stops without speeding up or braking, which would need 80.
        float ideal = (8.0f / speed + speed / 8.0f) * 40.0f;
        int frames = StepUntil([&] { return !agent.HasPath(); }, 1000);
        EXPECT_GE(frames, ideal * 0.95f);
        EXPECT_LE(frames, ideal * 1.05f);
        EXPECT_LT(GroundDistance(PositionOf(agent), {4, 0, 0}), 0.03f);
        GetScene().Destroy(agent.Owner());
        StepFrames(1);
    }
}

TEST_F(NavigationAgentTest, SlowingDownTakesHoldWhileWalking) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& agent = AddAgent({-12, 0, 0}, 4.0f);
    agent.SetDestination({12, 0, 0});
    StepFrames(40);
    // Going from 4 to 1 m/s at 8 m/s² takes 0.375 s, or 15 frames, so the 20 frames that follow
    // are enough before the new limit is checked.
    agent.SetSpeed(1.0f);
    EXPECT_EQ(agent.Speed(), 1.0f);
    // It brakes at its acceleration, then keeps to the new speed.
    StepFrames(20);
    for (int frame = 0; frame < 40; ++frame) {
        glm::vec3 before = PositionOf(agent);
        StepFrames(1);
        EXPECT_LE(GroundDistance(before, PositionOf(agent)), 1.0f * FrameStep * 1.001f);
    }
}

TEST_F(NavigationAgentTest, StopStandsStillAtOnce) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& agent = AddAgent({-12, 0, 0});
    agent.SetDestination({12, 0, 0});
    StepFrames(30);
    // No frame runs before the checks below: the path must be gone and the destination must be the
    // agent's own position as soon as Stop returns.
    agent.Stop();
    glm::vec3 stopped = PositionOf(agent);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Destination(), stopped);

    StepFrames(40);
    // A tenth of a millimetre leaves no room for a braking distance, in contrast to the next test.
    EXPECT_LT(GroundDistance(PositionOf(agent), stopped), 1e-4f);
}

TEST_F(NavigationAgentTest, DestinationAtItsOwnPositionStandsStill) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& agent = AddAgent({-12, 0, 0});
    agent.SetDestination({12, 0, 0});
    StepFrames(30);
    // The way an attacking enemy holds still: every tick, its destination is where it is.
    glm::vec3 held = PositionOf(agent);
    // Unlike Stop, this lets the agent brake. From 3.5 m/s at 8 m/s² that takes 3.5² / 16, about
    // 0.77 m, which is why 1 m is allowed below.
    for (int frame = 0; frame < 40; ++frame) {
        agent.SetDestination(PositionOf(agent));
        StepFrames(1);
    }
    // It brakes from walking speed at its acceleration.
    EXPECT_LT(GroundDistance(PositionOf(agent), held), 1.0f);
    // Measured again once it has come to rest, so that slow creeping over another second would
    // show apart from the braking.
    glm::vec3 standing = PositionOf(agent);
    for (int frame = 0; frame < 40; ++frame) {
        agent.SetDestination(PositionOf(agent));
        StepFrames(1);
    }
    EXPECT_LT(GroundDistance(PositionOf(agent), standing), 0.01f);
}

TEST_F(NavigationAgentTest, StopsWithinItsStoppingDistance) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    for (float stoppingDistance : {0.0f, 1.5f}) {
        SCOPED_TRACE(stoppingDistance);
        NavigationAgent& agent = AddAgent({-12, 0, 0});
        SetField(agent, "_stoppingDistance", stoppingDistance);
        agent.SetDestination({0, 0, 0});
        StepUntil([&] { return !agent.HasPath(); }, 200);
        // The path may be gone while the agent is still rolling, so it gets half a second to
        // settle before the distance is measured.
        StepFrames(20);
        EXPECT_NEAR(GroundDistance(PositionOf(agent), {0, 0, 0}), stoppingDistance, 0.1f);
        GetScene().Destroy(agent.Owner());
        StepFrames(1);
    }
}

TEST_F(NavigationAgentTest, WarpPutsItDownAtOnce) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& agent = AddAgent({-12, 0, 0});
    agent.SetDestination({12, 0, 0});
    StepFrames(20);

    // The point is 0.3 m above the floor, and the agent must come down onto the mesh, not hang
    // where it was put.
    agent.Warp({5, 0.3f, 1});
    EXPECT_LT(GroundDistance(PositionOf(agent), {5, 0, 1}), 1e-4f);
    EXPECT_NEAR(PositionOf(agent).y, 0.0f, 0.1f) << "put down on the mesh";
    EXPECT_FALSE(agent.HasPath());
    // A second of frames shows that the old destination no longer pulls it away.
    StepFrames(40);
    EXPECT_LT(GroundDistance(PositionOf(agent), {5, 0, 1}), 1e-3f);

    agent.SetDestination({-5, 0, 1});
    EXPECT_NE(WalkUntilNear(agent, {-5, 0, 1}, 0.05f, 200), -1);
}

TEST_F(NavigationAgentTest, WarpOffTheMeshLeavesTheCrowdUntilWarpedBack) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& agent = AddAgent({-12, 0, 0});
    // The hall ends at z = 3, so there is no mesh anywhere near this point.
    agent.Warp({0, 0, 40});
    EXPECT_FALSE(agent.IsOnMesh());
    StepFrames(10);
    // Off the mesh nothing may shift the object, so its position must be exactly the one given.
    EXPECT_EQ(PositionOf(agent), glm::vec3(0, 0, 40));

    agent.Warp({0, 0, 0});
    EXPECT_TRUE(agent.IsOnMesh());
}

TEST_F(NavigationAgentTest, MovingTheObjectMovesTheAgent) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& agent = AddAgent({-12, 0, 0});
    agent.SetDestination({12, 0, 0});
    StepFrames(20);

    // This bypasses the agent and moves just its object. The agent has to take over the new place
    // and not pull the object back to the old one.
    agent.Owner().GetTransform().SetPosition({6, 0, 2});
    StepFrames(1);
    // It may already have walked on during this frame, so one frame's way at 3.5 m/s is allowed,
    // plus 1 cm.
    EXPECT_LT(GroundDistance(PositionOf(agent), {6, 0, 2}), 3.5f * FrameStep + 0.01f);
    EXPECT_NE(WalkUntilNear(agent, {12, 0, 0}, 0.05f, 120), -1) << "it keeps its destination";
}

TEST_F(NavigationAgentTest, CarriedAgentFollowsTheGamesMoves) {
    // The way the player walks: the game moves the object, then sends the agent where it is.
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& agent = AddAgent({-12, 0, 0}, 4.0f);
    for (int frame = 0; frame < 80; ++frame) {
        Transform& transform = agent.Owner().GetTransform();
        transform.SetPosition(transform.Position() + glm::vec3(2.0f * FrameStep, 0, 0));
        agent.SetDestination(transform.Position());
        StepFrames(1);
    }
    // 80 moves of 0.05 m make 4 m, from -12 to -8. Steps added by the agent itself, or a pull
    // backwards, would show up here.
    EXPECT_LT(GroundDistance(PositionOf(agent), {-8, 0, 0}), 0.05f);
}

TEST_F(NavigationAgentTest, TurningTheObjectDoesNotDisturbItsWalk) {
    AddPiece("Hall", {0, 0, 0}, {30, 30});
    // This one walks the same way without being turned, as the measure for the other. The lanes
    // are 16 m apart, which keeps the two from steering around each other.
    NavigationAgent& steady = AddAgent({-12, 0, -8});
    NavigationAgent& turning = AddAgent({-12, 0, 8});
    steady.SetDestination({12, 0, -8});
    turning.SetDestination({12, 0, 8});
    for (int frame = 0; frame < 60; ++frame) {
        turning.Owner().GetTransform().SetRotation(
            glm::angleAxis(glm::radians(static_cast<float>(frame) * 10.0f), glm::vec3(0, 1, 0)));
        StepFrames(1);
    }
    EXPECT_NEAR(PositionOf(turning).x, PositionOf(steady).x, 1e-4f);
}

TEST_F(NavigationAgentTest, TimeScaleZeroFreezesAgents) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& walker = AddAgent({-12, 0, 0});
    walker.SetDestination({12, 0, 0});
    StepFrames(20);
    GetScene().GetTime().SetTimeScale(0.0f);
    // Two agents spawned on one point and sent off, which the crowd would push apart.
    NavigationAgent& first = AddAgent({5, 0, 0});
    NavigationAgent& second = AddAgent({5, 0, 0});
    first.SetDestination({8, 0, 0});
    second.SetDestination({8, 0, 0});
    std::vector<NavigationAgent*> agents{&walker, &first, &second};
    std::vector<glm::vec3> frozen;
    // Taken after the destinations are set and before any frozen frame, so even the first frame
    // must leave everyone in place.
    for (const NavigationAgent* agent : agents) {
        frozen.push_back(PositionOf(*agent));
    }
    StepFrames(40);
    for (std::size_t index = 0; index < agents.size(); ++index) {
        EXPECT_EQ(PositionOf(*agents[index]), frozen[index]) << "agent " << index;
    }

    GetScene().GetTime().SetTimeScale(1.0f);
    StepFrames(1);
    // A frame at 3.5 m/s covers 0.0875 m, but the first frame from a standstill at 8 m/s² just
    // 0.005 m. Passing 0.05 m therefore shows that the walker kept its speed through the freeze.
    EXPECT_GT(GroundDistance(PositionOf(walker), frozen[0]), 0.05f) << "it goes on at its speed";
    // Both stood on one point while frozen, so any gap shows that the crowd is pushing them apart
    // again.
    EXPECT_GT(GroundDistance(PositionOf(first), PositionOf(second)), 0.0f);
}

TEST_F(NavigationAgentTest, SwitchedOffAgentLeavesTheCrowdAndComesBack) {
    AddPiece("Hall", {0, 0, 0}, {30, 6});
    NavigationAgent& agent = AddAgent({-12, 0, 0});
    agent.SetDestination({12, 0, 0});
    StepFrames(20);
    agent.Owner().SetActive(false);
    StepFrames(1);
    EXPECT_FALSE(agent.IsOnMesh());
    // Read after the frame in which it left the crowd; from here on it must not move at all.
    glm::vec3 parked = PositionOf(agent);
    StepFrames(20);
    EXPECT_EQ(PositionOf(agent), parked);

    agent.Owner().SetActive(true);
    StepFrames(1);
    EXPECT_TRUE(agent.IsOnMesh());
    // About 23 m are left, which takes some 280 frames with speeding up and braking, so the limit
    // of 300 has little to spare.
    EXPECT_NE(WalkUntilNear(agent, {12, 0, 0}, 0.05f, 300), -1) << "it keeps its destination";
}

TEST_F(NavigationAgentTest, JoinsWhenMeshAppearsUnderIt) {
    NavigationAgent& agent = AddAgent({0, 0, 0});
    // Set while there is no mesh at all. The agent has to remember it, as it isn't set again after
    // the room appears.
    agent.SetDestination({4, 0, 0});
    StepFrames(5);
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.HasPath());

    AddPiece("Room", {0, 0, 0}, {10, 10});
    StepFrames(1);
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_NE(WalkUntilNear(agent, {4, 0, 0}, 0.05f, 120), -1);
}

TEST_F(NavigationAgentTest, WalksFromOnePieceIntoTheNextOnceItDocks) {
    AddPiece("Fork", {-5, 0, 0}, {10, 6});
    NavigationAgent& agent = AddAgent({-8, 0, 0});
    agent.SetDestination({8, 0, 0});
    StepFrames(5);
    EXPECT_FALSE(agent.HasPath()) << "the destination is not on the mesh yet";

    // The pieces meet at x = 0. The destination isn't set again, so the agent must find its path
    // by itself once the mesh reaches that far.
    AddPiece("Tunnel", {5, 0, 0}, {10, 6});
    EXPECT_NE(WalkUntilNear(agent, {8, 0, 0}, 0.05f, 240), -1);
}

TEST_F(NavigationAgentTest, AgentLeavesTheCrowdWhenItsPieceIsDestroyed) {
    AddPiece("Fork", {-5, 0, 0}, {10, 6});
    GameObject& tunnel = AddPiece("Tunnel", {5, 0, 0}, {10, 6});
    NavigationAgent& agent = AddAgent({7, 0, 0});
    StepFrames(1);
    glm::vec3 standing = PositionOf(agent);
    GetScene().Destroy(tunnel);
    StepFrames(2);

    EXPECT_FALSE(agent.IsOnMesh());
    // The other piece ends 7 m away. The agent must stay exactly where it stood and not be drawn
    // over to that mesh.
    EXPECT_EQ(PositionOf(agent), standing);
}

TEST_F(NavigationAgentTest, AgentsKeepTheirDestinationsWhileTheCrowdGrows) {
    AddPiece("Hall", {0, 0, 0}, {30, 30});
    std::vector<NavigationAgent*> agents;
    // Far enough apart not to steer around each other; the crowd starts with room for two.
    for (int lane = 0; lane < 6; ++lane) {
        float z = -12.0f + 4.8f * static_cast<float>(lane);
        agents.push_back(&AddAgent({-12, 0, z}));
        agents.back()->SetDestination({12, 0, z});
        // The frames between additions mean that the earlier agents are already walking when the
        // crowd has to grow, so losing their state would show.
        StepFrames(5);
    }
    // 24 m at 3.5 m/s take about 292 frames, so the agent added last has time to arrive too.
    StepFrames(400);
    for (int lane = 0; lane < 6; ++lane) {
        SCOPED_TRACE(lane);
        EXPECT_TRUE(agents[lane]->IsOnMesh());
        EXPECT_LT(
            GroundDistance(PositionOf(*agents[lane]), {12, 0, -12.0f + 4.8f * static_cast<float>(lane)}),
            0.05f);
    }
}

} // namespace
} // namespace roomfall
