/*
 * Tests the end screen of a level and the way back from it. A test ends the run through the level
 * manager, steps until the screen is up, then presses BackToMenu, which loads the scene anew. The
 * checks cover the delay before the screen opens, the panel for each result, and what the reloaded
 * scene starts with: its state, clock, sound and analytics reports. The delay runs on scaled time,
 * so it is measured with the game's own clock.
 */
#include "flow/GameOver.h"

#include "flow/GameSessionFixture.h"
#include "flow/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

using ::testing::ElementsAreArray;

class GameOverTest : public GameSessionFixture {
protected:
    bool AudioPaused() { return Session().Audio().IsPaused(); }
    double ScaledNow() { return GetScene().GetTime().Now(); }
};

// The end given to the manager and the result the screen must report, with the panel that belongs
// to it and the one that has to stay hidden.
struct EndScreenCase {
    std::string Name;
    GameState End;
    GameState ShownResult;
    std::string ShownPanel;
    std::string HiddenPanel;
};

void PrintTo(const EndScreenCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameOverScreenTest : public GameOverTest, public ::testing::WithParamInterface<EndScreenCase> {};

TEST_P(GameOverScreenTest, OpensAFifthOfAScaledSecondAfterTheEnd) {
    const EndScreenCase& c = GetParam();
    StartSession();
    StepFrames(3);
    Manager().EndGame(c.End);
    // Read before any frame passes, so the delay is counted from the very moment of the end.
    const double endedAt = ScaledNow();

    // Frames last 0.025 s: seven make 0.175 s, just short of the delay, and the eighth reaches 0.2
    // s.
    StepFrames(7);
    EXPECT_NEAR(ScaledNow() - endedAt, 0.175, 1e-9);
    EXPECT_FALSE(IsActive("Canvas/GameOver")) << "open before 0.2 s";
    EXPECT_FALSE(AudioPaused());

    StepFrames(1);
    EXPECT_NEAR(ScaledNow() - endedAt, 0.2, 1e-9);
    EXPECT_TRUE(IsActive("Canvas/GameOver")) << "not open at 0.2 s";
    EXPECT_TRUE(AudioPaused());
    EXPECT_EQ(Object("Canvas/GameOver").GetComponent<GameOver>()->State(), c.ShownResult);

    // The panels come up on the end screen's first frame.
    StepFrames(1);
    EXPECT_TRUE(IsActive("Canvas/GameOver/" + c.ShownPanel));
    EXPECT_FALSE(IsActive("Canvas/GameOver/" + c.HiddenPanel));
}

INSTANTIATE_TEST_SUITE_P(Ends, GameOverScreenTest,
                         ::testing::Values(EndScreenCase{"WinShowsTheWinPanel", GameState::Win,
                                                         GameState::Win, "Win", "Lose"},
                                           EndScreenCase{"LossShowsTheLosePanel", GameState::Lose,
                                                         GameState::Lose, "Lose", "Win"}),
                         [](const ::testing::TestParamInfo<EndScreenCase>& info) { return info.param.Name; });

// The state of the new scene after each end. Both player behaviours are enabled when the level
// starts at once, and none while the menu is up. Reports holds the complete list in order, so an
// extra or missing report fails as well.
struct ReloadCase {
    std::string Name;
    GameState End;
    GameState StateAfterReload;
    bool MenuShown;
    int EnabledPlayerBehaviours;
    std::vector<std::string> Reports;
};

void PrintTo(const ReloadCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameOverReloadTest : public GameOverTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(GameOverReloadTest, BackToMenuReloadsTheSceneAtTheLevelReached) {
    const ReloadCase& c = GetParam();
    StartSession();
    StepFrames(1);
    // The control exists in the scene from the start but cannot be pressed while its screen is
    // hidden.
    EXPECT_FALSE(Session().PressControl("BackToMenu")) << "pressable before the end screen is up";
    Manager().EndGame(c.End);
    StepUntilEndScreen();
    // A scene left stopped and paused: the new one runs at full speed all the same.
    GetScene().GetTime().SetTimeScale(0.0f);
    GetScene().GetTime().SetPaused(true);

    ASSERT_TRUE(Session().PressControl("BackToMenu"));
    StepFrames(1);

    // The first load was the start of the session, so 2 means that the button caused exactly one
    // reload.
    EXPECT_EQ(GetScene().LoadCount(), 2u);
    EXPECT_EQ(State(), c.StateAfterReload);
    EXPECT_EQ(IsActive("Canvas/Menu"), c.MenuShown);
    EXPECT_EQ(EnabledPlayerBehaviours(), c.EnabledPlayerBehaviours);
    EXPECT_FALSE(IsActive("Canvas/GameOver"));
    EXPECT_EQ(GetScene().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(AudioPaused()) << "the new level is heard";
    EXPECT_THAT(ReportTexts(), ElementsAreArray(c.Reports));
}

// A win moves the saved level on before the report is sent, so winning level 1 reads "finished
// Level_2". After a loss the level stays at 1 and starts again without a menu, which adds a third
// report.
INSTANTIATE_TEST_SUITE_P(
    Ends, GameOverReloadTest,
    ::testing::Values(ReloadCase{"AWonFirstLevelOpensTheMenuOfTheSecond",
                                 GameState::Win,
                                 GameState::Menu,
                                 true,
                                 0,
                                 {"started Level_1", "finished Level_2 completed score 1"}},
                      ReloadCase{
                          "ALostFirstLevelStartsAgainAtOnce",
                          GameState::Lose,
                          GameState::Game,
                          false,
                          2,
                          {"started Level_1", "finished Level_1 not completed score 1", "started Level_1"}}),
    [](const ::testing::TestParamInfo<ReloadCase>& info) { return info.param.Name; });

// Every end screen silences the level it closes, and every level loaded after one is heard
// again: a sound asked for in the new scene starts.
TEST_F(GameOverTest, EveryLevelAfterAnEndScreenIsHeard) {
    StartSession();
    StepFrames(1);
    // The audio belongs to the session, not to the scene, so this reference holds through all the
    // reloads. The cast throws if the session runs on another backend.
    auto& backend = dynamic_cast<SilentAudioBackend&>(Session().Audio().Backend());
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The first level is already running in round one. Each win leads to a menu, so later
        // rounds have to press Start.
        if (State() == GameState::Menu) {
            ASSERT_TRUE(Session().PressControl("Start"));
            StepFrames(1);
        }
        Manager().EndGame(GameState::Win);
        StepUntilEndScreen();
        ASSERT_TRUE(AudioPaused());

        ASSERT_TRUE(Session().PressControl("BackToMenu"));
        StepFrames(1);
        // One load at the start and one for each round: 2 after level 1 and 4 after level 3.
        EXPECT_EQ(GetScene().LoadCount(), static_cast<std::size_t>(level + 1));
        EXPECT_FALSE(AudioPaused());
        EXPECT_FALSE(backend.IsPaused());
        // Counted after the reload, so the sounds the new scene starts by itself are left out and
        // the probe adds exactly one.
        const std::size_t started = backend.Starts().size();
        GetScene().CreateObject("Probe").AddComponent<AudioSource>().PlayOneShot("shot_blaster");
        EXPECT_EQ(backend.Starts().size(), started + 1);
    }
}

} // namespace
} // namespace roomfall
