/*
 * Checks what the ground below the player decides: the range circle, the gravity flag and the
 * footstep sounds. Some tests ask for a footstep directly, others drag the player over ground
 * split into two tags and read the clips from the silent audio backend. Sounds come about 0.2 s
 * after they are asked for, so the tests step past that delay before they judge silence or count
 * steps. Times are turned into frames at 40 frames a second.
 */
#include "platform/animation/Animator.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/GameObject.h"
#include "player/FootType.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "player/PlayerFootsteps.h"
#include "player/WalkCycle.h"
#include "presentation/PlayerView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// One stop of the player's tour and what must hold after one frame there. The stops share one
// arena, so the state left by a stop carries over to the next.
struct GroundStep {
    std::string Where;
    glm::vec3 Position;
    bool CircleShown;
    bool Gravity;
};

// The arena's ground is tagged "Concrete"; a pad tagged "NoGravity" stands a little higher at
// x = 10. Lifted 3 units, nothing lies within the 1 unit that the checks look down.
TEST_F(PlayerArenaTest, TheGroundBelowHidesTheRangeCircleAndSetsGravity) {
    StartArena();
    // The pad's top is 0.05 above the arena's ground, so a look straight down at x = 10 meets the
    // pad first.
    AddGround("Pad", "NoGravity", {10.0f, 0.05f, 0.0f}, {4.0f, 1.0f, 4.0f});
    // The order matters: with no ground in reach the last answer stays. Above the pad the circle
    // remains hidden with gravity on, and above the concrete it remains shown with gravity off.
    const std::vector<GroundStep> steps{
        {"OnConcrete", {0.0f, 0.0f, 0.0f}, true, false},
        {"OnThePad", {10.0f, 0.05f, 0.0f}, false, true},
        {"AboveThePad", {10.0f, 3.0f, 0.0f}, false, true},
        {"BackOnConcrete", {0.0f, 0.0f, 0.0f}, true, false},
        {"AboveConcrete", {0.0f, 3.0f, 0.0f}, true, false},
    };
    for (const GroundStep& step : steps) {
        PlayerObject().GetTransform().SetPosition(step.Position);
        StepFrames(1);
        EXPECT_EQ(Object("Player/RangeCircle").ActiveSelf(), step.CircleShown) << step.Where;
        EXPECT_EQ(Anim().GetBool("Gravity"), step.Gravity) << step.Where;
    }
}

class PlayerFootstepTest : public PlayerArenaTest {
protected:
    // Builds a new list from the starts recorded so far at every call, so callers compare its size
    // before and after stepping to find new sounds.
    std::vector<SilentAudioBackend::Start> Footsteps() {
        std::vector<SilentAudioBackend::Start> steps;
        for (const auto& start : AudioBackend().Starts()) {
            if (start.Clip.starts_with("Step")) {
                steps.push_back(start);
            }
        }
        return steps;
    }
};

// Foot is handed straight to the footstep component, without walking, so a case depends on the
// ground tag and the foot alone.
struct FootstepCase {
    std::string Name;
    std::string GroundTag;
    FootType Foot;
    // Empty when no footstep sounds.
    std::string Clip;
};

void PrintTo(const FootstepCase& c, std::ostream* out) {
    *out << c.Name;
}

class FootstepGroundTest : public PlayerFootstepTest, public ::testing::WithParamInterface<FootstepCase> {};

TEST_P(FootstepGroundTest, TheGroundUnderTheFootPicksTheSound) {
    const FootstepCase& c = GetParam();
    // The tag is changed in the scene's JSON, before the arena loads it.
    StartArena([&](nlohmann::json& scene) { ArenaObject(scene, "Ground")["tag"] = c.GroundTag; });
    Player().GetFootsteps()->Footstep(c.Foot);
    // Twelve frames are 0.3 s, enough to outlast the delay of about 0.2 s.
    StepFrames(12);
    const auto steps = Footsteps();
    if (c.Clip.empty()) {
        EXPECT_TRUE(steps.empty());
        return;
    }
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].Clip, c.Clip);
    // Never dragged, the walk strength is that of the dead zone: none.
    EXPECT_FLOAT_EQ(steps[0].Volume, 0.0f);
}

// The last two rows are silent for different reasons: the first has a ground tag without a
// footstep clip, the second has concrete, which does sound, but no foot.
INSTANTIATE_TEST_SUITE_P(Grounds, FootstepGroundTest,
                         ::testing::Values(FootstepCase{"Concrete", "Concrete", FootType::Left,
                                                        "StepConcrete"},
                                           FootstepCase{"Nature", "Nature", FootType::Right, "StepNature"},
                                           FootstepCase{"Road", "Road", FootType::Left, "StepRoad"},
                                           FootstepCase{"OtherGround", "NoGravity", FootType::Left, ""},
                                           FootstepCase{"NeitherFoot", "Concrete", FootType::None, ""}),
                         CaseName{});

// A footstep is asked for in every frame over 2 s. Requests made while one is pending must not add
// sounds, so these come about 8 frames apart (0.2 s * 40) instead of one per frame.
TEST_F(PlayerFootstepTest, AtMostOneFootstepSoundsPerPendingDelay) {
    StartArena();
    std::vector<int> soundFrames;
    for (int frame = 0; frame < 80; ++frame) {
        Player().GetFootsteps()->Footstep(frame % 2 == 0 ? FootType::Left : FootType::Right);
        const std::size_t before = Footsteps().size();
        StepFrames(1);
        if (Footsteps().size() > before) {
            soundFrames.push_back(frame);
        }
    }
    ASSERT_GE(soundFrames.size(), 7u);
    // Frames count from 0, so index 7 is the eighth frame, 0.2 s after the first request.
    EXPECT_GE(soundFrames.front(), 7) << "the first sounds about 0.2 s after it was asked for";
    for (std::size_t index = 1; index < soundFrames.size(); ++index) {
        const int gap = soundFrames[index] - soundFrames[index - 1];
        EXPECT_GE(gap, 8) << "between sounds " << index - 1 << " and " << index;
        EXPECT_LE(gap, 10) << "between sounds " << index - 1 << " and " << index;
    }
}

// The arena's ground split along the walk: "Nature" left of x = 0, "Road" right of it. Walking
// ahead (up the screen, along +z) the left foot lands on the one and the right on the other, so
// the clips tell the feet apart.
class WalkingFootstepTest : public PlayerFootstepTest {
protected:
    void StartOnSplitGround() {
        StartArena([](nlohmann::json& scene) {
            nlohmann::json& nature = ArenaObject(scene, "Ground");
            nature["tag"] = "Nature";
            // A width of 30 centred on x = -15 reaches from -30 to 0, and the road mirrors it from
            // 0 to 30. A height of 1 centred on -0.5 puts both tops at y = 0.
            nature["position"] = {-15, -0.5, 0};
            nature["scale"] = {30, 1, 60};
            // Copied after the edits so that the road takes over the size. The push below may move
            // the array's elements and leave `nature` dangling, so it must not be used after that.
            nlohmann::json road = nature;
            road["name"] = "RoadGround";
            road["tag"] = "Road";
            road["position"] = {15, -0.5, 0};
            scene["objects"].push_back(road);
        });
    }

    // The clips that start over `frames` frames.
    std::vector<std::string> StepFor(int frames) {
        // Counting first leaves out the steps that sounded before this call.
        const std::size_t before = Footsteps().size();
        StepFrames(frames);
        std::vector<std::string> clips;
        for (std::size_t index = before; index < Footsteps().size(); ++index) {
            clips.push_back(Footsteps()[index].Clip);
        }
        return clips;
    }
};

struct CadenceCase {
    std::string Name;
    float DragPixels;
    // The drag's strength: walking speed is this times 3.5, the speed with the starting gun.
    float Strength;
};

void PrintTo(const CadenceCase& c, std::ostream* out) {
    *out << c.Name;
}

class FootstepCadenceTest : public WalkingFootstepTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(FootstepCadenceTest, FeetSoundInTurnAtTheRateTheWalkingSpeedGives) {
    const CadenceCase& c = GetParam();
    StartOnSplitGround();
    // The strength does not equal pixels over 100: 100 pixels give 1 and 55 give 0.5, a line that
    // reaches zero at 10 pixels.
    StartDrag({0.0f, c.DragPixels});
    // 320 frames are 8 s: 28 units at full speed and 14 at half. Divided by the step length that
    // is the expected count, give or take one for the delay and an unfinished step.
    constexpr int Frames = 320;
    const std::vector<std::string> clips = StepFor(Frames);

    const float seconds = Frames / 40.0f;
    EXPECT_NEAR(static_cast<float>(clips.size()), c.Strength * 3.5f * seconds / WalkCycle::StepLength, 1.0f);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips[0], "StepNature") << "the left foot lands first";
    for (std::size_t index = 1; index < clips.size(); ++index) {
        EXPECT_NE(clips[index], clips[index - 1]) << "step " << index << " lands on the same foot";
    }
    // Volume follows the drag's strength, so half speed sounds half as loud.
    for (const auto& step : Footsteps()) {
        EXPECT_FLOAT_EQ(step.Volume, PlayerView::FootstepVolume * c.Strength);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, FootstepCadenceTest,
                         ::testing::Values(CadenceCase{"FullSpeed", 100.0f, 1.0f},
                                           CadenceCase{"HalfSpeed", 55.0f, 0.5f}),
                         CaseName{});

// Three ways to end the walk: the pointer goes up, the ground is out of reach while the drag is
// still held, or game time stands still while frames go on.
enum class WalkStop { Release, Lift, Pause };

struct StillCase {
    std::string Name;
    WalkStop Stop;
};

void PrintTo(const StillCase& c, std::ostream* out) {
    *out << c.Name;
}

class FootstepStillTest : public WalkingFootstepTest, public ::testing::WithParamInterface<StillCase> {};

// A footstep asked for just before the stop may still sound within its 0.2 s delay; after that
// the feet are silent.
TEST_P(FootstepStillTest, NoFootSoundsWhileThePlayerIsNotWalkingOnTheGround) {
    StartOnSplitGround();
    StartDrag({0.0f, 100.0f});
    // Steps must sound during this first second; otherwise the silence checked later would prove
    // nothing.
    ASSERT_FALSE(StepFor(40).empty());
    switch (GetParam().Stop) {
    case WalkStop::Release:
        Release();
        break;
    case WalkStop::Lift:
        PlayerObject().GetTransform().SetPosition(PlayerPosition() + glm::vec3(0.0f, 3.0f, 0.0f));
        break;
    case WalkStop::Pause:
        GetScene().GetTime().SetTimeScale(0.0f);
        break;
    }
    // Ten frames are 0.25 s and let a pending footstep sound. The 120 frames after them, 3 s, must
    // be silent.
    StepFrames(10);
    EXPECT_EQ(StepFor(120), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Stops, FootstepStillTest,
                         ::testing::Values(StillCase{"Released", WalkStop::Release},
                                           StillCase{"Airborne", WalkStop::Lift},
                                           StillCase{"Paused", WalkStop::Pause}),
                         CaseName{});

TEST_F(WalkingFootstepTest, StandingWithThePointerDownSoundsNothing) {
    StartOnSplitGround();
    // The pointer is down but has not moved, so there is no drag and no walking.
    Press();
    EXPECT_EQ(StepFor(160), std::vector<std::string>{});
}

// Back on the ground the walk starts on a fresh step: the first foot sounds a whole step and the
// footstep delay after the landing.
TEST_F(WalkingFootstepTest, ALandingStartsAFreshStep) {
    StartOnSplitGround();
    // Lifted before the drag begins, so no step is started on the ground.
    PlayerObject().GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    StartDrag({0.0f, 100.0f});
    EXPECT_EQ(StepFor(80), std::vector<std::string>{});

    glm::vec3 landing = PlayerPosition();
    // Changes the height alone and keeps whatever x and z the drag has led to.
    landing.y = 0.0f;
    PlayerObject().GetTransform().SetPosition(landing);
    const std::size_t before = Footsteps().size();
    const int frames = StepUntil([&] { return Footsteps().size() > before; });
    // At 3.5 units a second a step length of 0.7 would take 0.2 s; with the delay that makes 0.4
    // s, or 16 to 18 frames. Progress carried over from the air would sound earlier than the lower
    // bound, and the -1 of a timeout fails it too.
    const float stepSeconds = WalkCycle::StepLength / 3.5f;
    EXPECT_GE(frames, static_cast<int>((stepSeconds + 0.2f) * 40.0f));
    EXPECT_LE(frames, static_cast<int>((stepSeconds + 0.2f) * 40.0f) + 2);
}

} // namespace
} // namespace roomfall
