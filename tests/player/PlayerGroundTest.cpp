#include "platform/animation/Animator.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/GameObject.h"
#include "player/FootType.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "presentation/PlayerView.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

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
    AddGround("Pad", "NoGravity", {10.0f, 0.05f, 0.0f}, {4.0f, 1.0f, 4.0f});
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
    StartArena([&](nlohmann::json& scene) { ArenaObject(scene, "Ground")["tag"] = c.GroundTag; });
    Player().Footstep(c.Foot);
    StepFrames(12);
    const auto steps = Footsteps();
    if (c.Clip.empty()) {
        EXPECT_TRUE(steps.empty());
        return;
    }
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].Clip, c.Clip);
    // Never dragged, the walk strength reads its floor of one half.
    EXPECT_FLOAT_EQ(steps[0].Volume, PlayerView::FootstepVolume * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, FootstepGroundTest,
                         ::testing::Values(FootstepCase{"Concrete", "Concrete", FootType::Left,
                                                        "StepConcrete"},
                                           FootstepCase{"Nature", "Nature", FootType::Right, "StepNature"},
                                           FootstepCase{"Road", "Road", FootType::Left, "StepRoad"},
                                           FootstepCase{"OtherGround", "NoGravity", FootType::Left, ""},
                                           FootstepCase{"NeitherFoot", "Concrete", FootType::None, ""}),
                         CaseName{});

TEST_F(PlayerFootstepTest, AtMostOneFootstepSoundsPerPendingDelay) {
    StartArena();
    std::vector<int> soundFrames;
    for (int frame = 0; frame < 80; ++frame) {
        Player().Footstep(frame % 2 == 0 ? FootType::Left : FootType::Right);
        const std::size_t before = Footsteps().size();
        StepFrames(1);
        if (Footsteps().size() > before) {
            soundFrames.push_back(frame);
        }
    }
    ASSERT_GE(soundFrames.size(), 7u);
    EXPECT_GE(soundFrames.front(), 7) << "the first sounds about 0.2 s after it was asked for";
    for (std::size_t index = 1; index < soundFrames.size(); ++index) {
        const int gap = soundFrames[index] - soundFrames[index - 1];
        EXPECT_GE(gap, 8) << "between sounds " << index - 1 << " and " << index;
        EXPECT_LE(gap, 10) << "between sounds " << index - 1 << " and " << index;
    }
}

} // namespace
} // namespace roomfall
