/*
 * Tests the player's pause in the real level scene: when it may open, what it stops, and how it
 * shares the game with an upgrade offer, the sound switch and leaving the level. Helpers start a
 * run, tap at screen points and measure how much scaled time passes. Pause and offer can each hold
 * time and sound, so the tests end one while the other is still up and check that the game goes on
 * once both are over. Taps go through the pointer and meet whatever lies on top, while
 * PressControl names its control.
 */
#include "flow/GameCanvas.h"

#include "flow/GameSessionFixture.h"
#include "flow/LevelManager.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradesController.h"
#include "progression/XPBar.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

constexpr const char* PausePanel = "Canvas/PausePanel";

// The level scene with its run started at a level: at once on the first, by the menu's start
// control on later ones.
class GameCanvasTest : public GameSessionFixture {
protected:
    // With 0 the key is left out of the store, as on a first start. The first level begins by
    // itself, and later ones wait in the menu for Start. A failed ASSERT returns from this helper
    // alone, so the calling test would still go on.
    void StartAtLevel(int totalLevel) {
        if (totalLevel > 0) {
            Store().SetInt(TotalLevelKey, totalLevel);
        }
        StartSession();
        StepFrames(1);
        if (State() == GameState::Menu) {
            ASSERT_TRUE(Session().PressControl("Start"));
            StepFrames(1);
        }
        ASSERT_EQ(State(), GameState::Game);
    }

    // Looked up at each call and not kept, so after a reload it gives the canvas of the new scene.
    GameCanvas& Canvas() { return *GetScene().FindObjectOfType<GameCanvas>(true); }
    const Time& Clock() { return GetScene().GetTime(); }
    bool PanelShown() { return IsActive(PausePanel); }
    bool AudioPaused() { return GetScene().Services().Audio.IsPaused(); }
    std::string Text(std::string_view path) { return Object(path).GetComponent<TextLabel>()->Text(); }

    glm::vec2 CenterOf(const GameObject& object) { return object.GetComponent<UiRect>()->Rect().Center(); }
    // A finger's tap: down and up at one point, a frame apart.
    void TapAt(glm::vec2 point) {
        Session().Pointer().Down(point);
        StepFrames(1);
        Session().Pointer().Up();
        StepFrames(1);
    }
    void Tap(std::string_view path) { TapAt(CenterOf(Object(path))); }

    // Scaled seconds that pass over ten frames.
    double ScaledSecondsOverTenFrames() {
        const double before = Clock().Now();
        // Ten frames of 0.025 s give 0.25 at full speed and 0 while the game is stopped.
        StepFrames(10);
        return Clock().Now() - before;
    }

    UpgradesController& Offer() { return *GetScene().FindObjectOfType<UpgradesController>(true); }
    // Levels the experience bar up and steps until every card of the offer can be chosen.
    void OpenOfferReadyToChoose() {
        auto& bar = *Object("Canvas/GameScreen/XPBar").GetComponent<XPBar>();
        const int level = bar.GetLevel();
        // Experience goes in one point at a time until the level changes, so the test needs no
        // knowledge of the amount a level takes.
        while (bar.GetLevel() == level) {
            bar.AddXP(1.0f);
        }
        const auto clickable = [&] {
            return std::ranges::all_of(Offer().OfferedCards(),
                                       [](const Ref<UpgradeCard>& card) { return card->IsClickable(); });
        };
        // The limit of 400 frames, 10 s, makes an offer whose cards stay locked fail instead of
        // hanging the test.
        for (int frame = 0; frame < 400 && !clickable(); ++frame) {
            StepFrames(1);
        }
        // all_of is also true of an empty range, so the open offer is checked apart from its
        // cards.
        ASSERT_TRUE(Offer().IsOpen());
        ASSERT_TRUE(clickable());
    }
    // Steps until the offer has closed, which it does in real time, paused or not.
    void StepUntilOfferCloses() {
        for (int frame = 0; frame < 100 && Offer().IsOpen(); ++frame) {
            StepFrames(1);
        }
        ASSERT_FALSE(Offer().IsOpen());
    }
};

class GameCanvasLevelTest : public GameCanvasTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameCanvasLevelTest, ShowsThePauseControlOnEveryLevel) {
    StartAtLevel(GetParam());

    EXPECT_TRUE(IsActive("Canvas/GameScreen/PauseButton"));
    EXPECT_FALSE(PanelShown());
}

TEST_P(GameCanvasLevelTest, ATapOnThePauseControlStopsTheGameUnderThePanelAndResumeGoesOn) {
    StartAtLevel(GetParam());
    StepFrames(2);
    ASSERT_FALSE(AudioPaused());

    Tap("Canvas/GameScreen/PauseButton");
    ASSERT_TRUE(Canvas().IsPaused());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Clock().TimeScale(), 0.0f);
    EXPECT_TRUE(AudioPaused());
    // Read before the ten frames below, so that one stretch proves both things: scaled time stands
    // still while real time moves on by 0.25 s.
    const double realBefore = Clock().RealNow();
    EXPECT_EQ(ScaledSecondsOverTenFrames(), 0.0);
    EXPECT_NEAR(Clock().RealNow() - realBefore, 0.25, 1e-9);
    // The panel's dim covers the whole play area.
    const ScreenRect dim = Object(PausePanel).GetComponent<UiRect>()->Rect();
    EXPECT_EQ(dim.Min, glm::vec2(0.0f));
    EXPECT_EQ(dim.Max, glm::vec2(540.0f, 960.0f));

    Tap("Canvas/PausePanel/ResumeButton");
    EXPECT_FALSE(Canvas().IsPaused());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AudioPaused());
    EXPECT_NEAR(ScaledSecondsOverTenFrames(), 0.25, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameCanvasLevelTest, ::testing::Values(0, 1, 2, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("FreshStore")
                                                    : "Level" + std::to_string(info.param);
                         });

struct RefusedPauseCase {
    std::string Name;
    int TotalLevel;
    // The end the level meets before the pause is asked for; Menu leaves the run unstarted.
    GameState End;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes, so it has to stay in the namespace of its type.
void PrintTo(const RefusedPauseCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameCanvasRefusedPauseTest : public GameCanvasTest,
                                   public ::testing::WithParamInterface<RefusedPauseCase> {};

TEST_P(GameCanvasRefusedPauseTest, NoPauseOutsideThePlayOfALevel) {
    const RefusedPauseCase& c = GetParam();
    Store().SetInt(TotalLevelKey, c.TotalLevel);
    StartSession();
    StepFrames(1);
    if (c.End != GameState::Menu) {
        // No frame passes between the end and the pause request, so the end screen is not up yet
        // and the refusal has to come from the game's state.
        Manager().EndGame(c.End);
    }

    // The toggle and the plain request must both refuse. If either opened the pause, it would
    // still be open at the checks.
    Canvas().TogglePause();
    Canvas().OpenPause();
    EXPECT_FALSE(Canvas().IsPaused());
    EXPECT_FALSE(PanelShown());
    EXPECT_NEAR(ScaledSecondsOverTenFrames(), 0.25, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCanvasRefusedPauseTest,
                         ::testing::Values(RefusedPauseCase{"InTheMenuBetweenLevels", 3, GameState::Menu},
                                           RefusedPauseCase{"OnceTheLevelIsLost", 1, GameState::Lose},
                                           RefusedPauseCase{"OnceTheLevelIsWon", 1, GameState::Win}),
                         [](const ::testing::TestParamInfo<RefusedPauseCase>& info) {
                             return info.param.Name;
                         });

// Escape while the cards are up, a card, Escape again: the game must run on once the offer is over.
TEST_F(GameCanvasTest, ACardChosenBeneathThePauseLeavesTheGameRunningAfterIt) {
    StartAtLevel(1);
    OpenOfferReadyToChoose();

    Canvas().TogglePause();
    ASSERT_TRUE(PanelShown());
    // Pressed by name, the card is reached although the panel covers it. A tap at its place would
    // not get there.
    ASSERT_TRUE(Session().PressControl("Card1"));
    StepUntilOfferCloses();
    EXPECT_EQ(Offer().Taken().size(), 1u);
    EXPECT_TRUE(Canvas().IsPaused()) << "the closing offer does not end the player's pause";
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(ScaledSecondsOverTenFrames(), 0.0);

    // The pause began while the offer held the time scale at 0. Ending it must give 1, not bring
    // back the 0 it found, or the game would stand still with nothing left to release it.
    Canvas().TogglePause();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_NEAR(ScaledSecondsOverTenFrames(), 0.25, 1e-9);
}

TEST_F(GameCanvasTest, ThePausePanelTakesTheTapsMeantForTheCardsBeneathIt) {
    StartAtLevel(1);
    OpenOfferReadyToChoose();
    const glm::vec2 card = CenterOf(Object("Canvas/GameScreen/Upgrades/Background/Card0"));

    Canvas().TogglePause();
    TapAt(card);
    // These 60 frames, 1.5 s, give the offer time to close if the tap had got through to the card.
    StepFrames(60);
    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_TRUE(Offer().Taken().empty());

    Canvas().TogglePause();
    EXPECT_FALSE(Canvas().IsPaused());
    EXPECT_EQ(Clock().TimeScale(), 0.0f) << "the offer still holds the game";
    // The same point now chooses the card, which shows that the first tap was stopped by the panel
    // and did not simply miss.
    TapAt(card);
    StepUntilOfferCloses();
    EXPECT_EQ(Offer().Taken().size(), 1u);
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_FALSE(AudioPaused());
}

// Losing the window's focus asks for a pause however often it happens; it never resumes.
TEST_F(GameCanvasTest, APauseAskedForAgainStaysAPause) {
    StartAtLevel(2);
    Canvas().OpenPause();
    Canvas().OpenPause();
    EXPECT_TRUE(Canvas().IsPaused());
    EXPECT_TRUE(PanelShown());

    // The second call finds nothing to end and must not pause the game again, as a toggle would.
    Canvas().Resume();
    Canvas().Resume();
    EXPECT_FALSE(Canvas().IsPaused());
    EXPECT_NEAR(ScaledSecondsOverTenFrames(), 0.25, 1e-9);
}

TEST_F(GameCanvasTest, APauseDuringAnOfferKeepsTheOfferAndItsSilenceWhenItEnds) {
    StartAtLevel(1);
    OpenOfferReadyToChoose();
    ASSERT_TRUE(AudioPaused());

    // Ending the pause gives back neither time nor sound while the offer is open, since the offer
    // has its own hold on both.
    Canvas().OpenPause();
    Canvas().Resume();
    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_EQ(Clock().TimeScale(), 0.0f);
    EXPECT_TRUE(AudioPaused()) << "the offer silences the game until it closes";
}

TEST_F(GameCanvasTest, TheSoundSwitchOfThePanelMutesTheGameFromTheFirstLevel) {
    StartAtLevel(1);
    Canvas().OpenPause();
    EXPECT_EQ(Text("Canvas/PausePanel/PauseSound/Label"), "Sound on");

    Tap("Canvas/PausePanel/PauseSound");
    EXPECT_EQ(Store().GetInt(SoundMutedKey), 1);
    EXPECT_EQ(Text("Canvas/PausePanel/PauseSound/Label"), "Sound off");
    Canvas().Resume();
    EXPECT_TRUE(AudioPaused()) << "muted";

    // Switching the sound on under the panel changes the store and the label at once, but the
    // pause still holds the audio until Resume.
    Canvas().OpenPause();
    Tap("Canvas/PausePanel/PauseSound");
    EXPECT_EQ(Store().GetInt(SoundMutedKey), 0);
    EXPECT_EQ(Text("Canvas/PausePanel/PauseSound/Label"), "Sound on");
    EXPECT_TRUE(AudioPaused()) << "a paused game stays silent";
    Canvas().Resume();
    EXPECT_FALSE(AudioPaused());
}

// What leaving leads to: level 1 starts again at once under the label "Restart level", while a
// later level returns to its menu with the run unstarted.
struct LeaveCase {
    std::string Name;
    int TotalLevel;
    std::string Label;
    GameState StateAfter;
    bool MenuShown;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameCanvasLeaveTest : public GameCanvasTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GameCanvasLeaveTest, LeavingAbandonsTheRunAndKeepsWhatIsSaved) {
    const LeaveCase& c = GetParam();
    StartAtLevel(c.TotalLevel);
    // Written once the run is under way, so the check after the reload shows that leaving neither
    // resets nor overwrites it.
    Store().SetFloat(PlayerCashKey, 55.0f);
    EXPECT_FALSE(Session().PressControl("LeaveLevel")) << "only the pause panel offers it";

    Canvas().OpenPause();
    EXPECT_EQ(Text("Canvas/PausePanel/LeaveLevel/Label"), c.Label);
    Tap("Canvas/PausePanel/LeaveLevel");
    StepFrames(1);

    // One load for the start of the session and one for leaving.
    EXPECT_EQ(GetScene().LoadCount(), 2u);
    EXPECT_EQ(State(), c.StateAfter);
    EXPECT_EQ(IsActive("Canvas/Menu"), c.MenuShown);
    EXPECT_FALSE(Canvas().IsPaused());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AudioPaused());
    // An abandoned level does not count as passed, so the saved level stays as it was.
    EXPECT_EQ(Store().GetInt(TotalLevelKey), c.TotalLevel);
    EXPECT_EQ(Store().GetFloat(PlayerCashKey), 55.0f);
    const std::string label = "Level_" + std::to_string(c.TotalLevel);
    // Entry 0 is the report of the start, and entry 1 closes the run as not completed. at() throws
    // if that report was not sent.
    EXPECT_EQ(ReportTexts().at(1), "finished " + label + " not completed score 1");
    EXPECT_NEAR(ScaledSecondsOverTenFrames(), 0.25, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GameCanvasLeaveTest,
    ::testing::Values(LeaveCase{"TheFirstLevelStartsAgain", 1, "Restart level", GameState::Game, false},
                      LeaveCase{"ALaterLevelGoesBackToTheMenu", 4, "Back to menu", GameState::Menu, true}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.Name; });

} // namespace
} // namespace roomfall
