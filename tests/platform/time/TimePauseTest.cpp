/*
 * Runs the clock on its own, without a scene, by feeding it fixed frames and switching the pause
 * and the scale between them. The first test compares scaled time, physics ticks and real time
 * across a pause. The parameterised test replays a list of pause and scale steps and checks that a
 * held pause forces the scale to 0, while the scale set last takes effect at the lift.
 */
#include "platform/time/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Real seconds handed to each BeginFrame.
constexpr double Frame = 0.025;

TEST(TimePauseTest, APauseStopsScaledTimeAndPhysicsButNotRealTime) {
    Time time;
    time.BeginFrame(Frame);
    // Read after one running frame, so the checks below compare with a clock that has already
    // moved.
    const double scaledBefore = time.Now();
    time.SetPaused(true);

    EXPECT_EQ(time.TimeScale(), 0.0f);
    int ticks = 0;
    for (int frame = 0; frame < 10; ++frame) {
        // BeginFrame returns the number of physics ticks due, so the sum exposes a tick in any of
        // the ten frames.
        ticks += time.BeginFrame(Frame);
    }
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(time.Now(), scaledBefore);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    // One running frame and ten paused ones: 11 * 0.025 = 0.275 seconds.
    EXPECT_NEAR(time.RealNow(), 11 * Frame, 1e-12);

    time.SetPaused(false);
    time.BeginFrame(Frame);
    // The first frame after the lift adds 0.025 only; the 0.25 seconds spent paused are not caught
    // up.
    EXPECT_NEAR(time.Now() - scaledBefore, Frame, 1e-12);
}

// Each step either holds or lifts the pause or sets the scale, as the game's stops do: an upgrade
// offer sets 0 and gives back what it found, a shop panel sets 0 and later 1.
struct PauseStep {
    enum class Kind { Hold, Lift, Scale } What;
    // Read only when What is Scale.
    float Scale = 0.0f;
};

struct PauseCase {
    std::string Name;
    std::vector<PauseStep> Steps;
    float Running;
};

void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.Name;
}

class TimePauseSequenceTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(TimePauseSequenceTest, RunsAtTheScaleSetLastOnceThePauseIsLifted) {
    Time time;
    for (const PauseStep& step : GetParam().Steps) {
        switch (step.What) {
        case PauseStep::Kind::Hold:
            time.SetPaused(true);
            break;
        case PauseStep::Kind::Lift:
            time.SetPaused(false);
            break;
        case PauseStep::Kind::Scale:
            time.SetTimeScale(step.Scale);
            break;
        }
        // Checked after every step, so a scale of 1 set during the hold must not show until the
        // lift.
        if (time.Paused()) {
            EXPECT_EQ(time.TimeScale(), 0.0f) << "nothing runs while the pause is held";
        }
    }
    EXPECT_EQ(time.TimeScale(), GetParam().Running);
}

using Kind = PauseStep::Kind;

// In the case of the offer chosen during the pause the scale goes 0, held, 1, lifted: it reads 0
// up to the lift and 1 after it. Holding twice needs one lift only, so the pause is a flag and not
// a count.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TimePauseSequenceTest,
    ::testing::Values(
        PauseCase{"PauseAndResume", {{Kind::Hold}, {Kind::Lift}}, 1.0f},
        PauseCase{"ASlowedGameResumesSlowed", {{Kind::Scale, 0.5f}, {Kind::Hold}, {Kind::Lift}}, 0.5f},
        PauseCase{"AnOfferOpenBeforeThePauseAndChosenDuringIt",
                  {{Kind::Scale, 0.0f}, {Kind::Hold}, {Kind::Scale, 1.0f}, {Kind::Lift}},
                  1.0f},
        PauseCase{
            "AnOfferStillOpenWhenThePauseEnds", {{Kind::Scale, 0.0f}, {Kind::Hold}, {Kind::Lift}}, 0.0f},
        PauseCase{"AShopPanelOpenedBeneathThePause", {{Kind::Hold}, {Kind::Scale, 0.0f}, {Kind::Lift}}, 0.0f},
        PauseCase{"APauseHeldTwiceEndsWithOneLift", {{Kind::Hold}, {Kind::Hold}, {Kind::Lift}}, 1.0f}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.Name; });

} // namespace
} // namespace roomfall
