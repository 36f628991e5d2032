/*
 * Checks when the canvas shows its pause button, and that pausing and resuming act on scaled time
 * only. The store has to be filled before StartSession, so that the level is known when the scene
 * loads.
 */
#include "flow/GameSessionFixture.h"
#include "flow/SavedProgress.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

class GameCanvasTest : public GameSessionFixture {};

struct PauseButtonCase {
    std::string Name;
    // TotalLevel in the store before the load; 0 leaves the key missing.
    int TotalLevel;
    bool Shown;
};

void PrintTo(const PauseButtonCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameCanvasPauseButtonTest : public GameCanvasTest,
                                  public ::testing::WithParamInterface<PauseButtonCase> {};

TEST_P(GameCanvasPauseButtonTest, ShowsThePauseButtonOnTheFirstLevelOnly) {
    const PauseButtonCase& c = GetParam();
    // With 0 nothing is written, so the case covers a missing key and not a stored zero.
    if (c.TotalLevel > 0) {
        Store().SetInt(TotalLevelKey, c.TotalLevel);
    }
    StartSession();
    StepFrames(1);

    EXPECT_EQ(IsActive("Canvas/GameScreen/PauseButton"), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GameCanvasPauseButtonTest,
    ::testing::Values(PauseButtonCase{"FreshStore", 0, true}, PauseButtonCase{"FirstLevel", 1, true},
                      PauseButtonCase{"SecondLevel", 2, false}, PauseButtonCase{"LaterLevel", 7, false}),
    [](const ::testing::TestParamInfo<PauseButtonCase>& info) { return info.param.Name; });

TEST_F(GameCanvasTest, PauseStopsScaledTimeAndResumeStartsIt) {
    StartSession();
    StepFrames(1);
    const Time& time = GetScene().GetTime();

    ASSERT_TRUE(Session().PressControl("PauseButton"));
    EXPECT_EQ(time.TimeScale(), 0.0f);
    const double pausedAt = time.Now();
    const double realPausedAt = time.RealNow();
    StepFrames(10);
    EXPECT_EQ(time.Now(), pausedAt);
    // Real time runs on through the pause: 10 frames of 1/40 s are 0.25 s.
    EXPECT_NEAR(time.RealNow() - realPausedAt, 0.25, 1e-9);

    ASSERT_TRUE(Session().PressControl("ResumeButton"));
    EXPECT_EQ(time.TimeScale(), 1.0f);
    StepFrames(1);
    // Scaled time moves on by one frame from where it stopped, so the paused 0.25 s is not made up
    // afterwards.
    EXPECT_NEAR(time.Now() - pausedAt, GameSession::FrameSeconds, 1e-9);
}

} // namespace
} // namespace roomfall
