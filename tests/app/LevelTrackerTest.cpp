/*
 * Plays the level scene one fixed frame at a time and checks what a tracker that merely looks at
 * the scene after each frame records about the levels played. The fixture owns the tracker and a
 * frame count that runs through the whole session, so expected times are frame counts multiplied
 * by the frame length. Tests act between frames, by dealing damage, ending the game, pressing
 * controls or changing the store, and the tracker learns of it at the next look. The room tests
 * need no scene and call the tracker's static functions on a hand-made list.
 */
#include "app/LevelTracker.h"

#include "app/RunReport.h"
#include "flow/GameSessionFixture.h"
#include "flow/LevelManager.h"
#include "player/PlayerController.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradesController.h"
#include "progression/XPBar.h"
#include "vocabulary/SavedProgress.h"

#include <gtest/gtest.h>
#include <map>

namespace roomfall {
namespace {

// The level scene stepped frame by frame with a tracker looking after each frame, as the headless
// runner looks; the test deals the player's damage and ends the levels itself.
class LevelTrackerTest : public GameSessionFixture {
protected:
    // The look at frame 0 comes before any step, so the first level's time is counted from the
    // start of the run. Tests call this before anything that needs the scene.
    void Start() {
        StartSession();
        _tracker.Observe(GetScene(), _frames);
    }

    void Step(int count) {
        // The count is raised before the look, so a look carries the number of frames completed so
        // far. The scene is fetched anew for each look, because it may have been replaced during
        // the frame.
        for (int frame = 0; frame < count; ++frame) {
            Session().StepFrame(GameSession::FrameSeconds);
            ++_frames;
            _tracker.Observe(GetScene(), _frames);
        }
    }

    // Steps until the tracker has seen this many levels end; fails the test past a bound.
    void StepUntilEnded(int ended) {
        // Steps nothing if the count is already reached. The bound of 100 frames turns an end that
        // does not come into a failure instead of a hang. A failed ASSERT leaves just this helper,
        // and the calling test carries on.
        for (int frame = 0; frame < 100 && _tracker.EndedCount() < ended; ++frame) {
            Step(1);
        }
        ASSERT_EQ(_tracker.EndedCount(), ended);
    }

    // Looked up on every call, so no test holds on to a player across a change of level.
    PlayerController& Player() { return *GetScene().FindObjectOfType<PlayerController>(true); }
    std::vector<LevelTracker::Level> Levels() { return _tracker.Levels(GetScene()); }
    std::uint64_t Frames() const { return _frames; }
    const LevelTracker& Tracker() const { return _tracker; }

    static double SecondsOf(std::uint64_t frames) {
        return static_cast<double>(frames) * GameSession::FrameSeconds;
    }

private:
    LevelTracker _tracker;
    std::uint64_t _frames = 0;
};

// The first level takes 10 + 5.5 = 15.5 damage and is won. The second takes 30 and then a blow of
// 500, of which just the remaining 70 count, making 100. The two blows name different causes, so
// the test can tell the killing one from the last but one.
TEST_F(LevelTrackerTest, FollowsAWonLevelThroughTheReloadIntoTheNextOneLost) {
    Start();
    Step(10);
    Player().GetDamage(10.0f);
    Step(1);
    Player().GetDamage(5.5f);
    Step(4);
    Manager().EndGame(GameState::Win);
    StepUntilEnded(1);
    const std::uint64_t firstEnd = Frames();

    ASSERT_EQ(Levels().size(), 1u);
    EXPECT_EQ(Levels()[0].Number, 1);
    EXPECT_EQ(Levels()[0].Result, GameState::Win);
    EXPECT_DOUBLE_EQ(Levels()[0].Seconds, SecondsOf(firstEnd)) << "the first level starts with the run";
    EXPECT_FLOAT_EQ(Levels()[0].DamageTaken, 15.5f);
    EXPECT_FALSE(Tracker().Lost());

    ASSERT_TRUE(Session().PressControl("BackToMenu"));
    Step(20);
    ASSERT_EQ(State(), GameState::Menu);
    EXPECT_EQ(Levels().size(), 1u) << "a level waiting in the menu has not begun";

    // Written while the menu is up and before Start is pressed, so these are the amounts the
    // second level must report as its starting ones.
    Store().SetFloat(PlayerCashKey, 40.0f);
    Store().SetFloat(PlayerBioKey, 7.0f);
    ASSERT_TRUE(Session().PressControl("Start"));
    // Pressing a control steps no frame, so the second level's time is counted from this number.
    const std::uint64_t secondStart = Frames();
    Step(8);
    Player().GetDamage(30.0f, "Grunt");
    Step(2);
    Player().GetDamage(500.0f, "HazardBar");
    StepUntilEnded(2);

    const std::vector<LevelTracker::Level> levels = Levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Seconds, SecondsOf(firstEnd)) << "an ended level keeps its figures";
    EXPECT_EQ(levels[1].Number, 2);
    EXPECT_EQ(levels[1].Result, GameState::Lose);
    EXPECT_DOUBLE_EQ(levels[1].Seconds, SecondsOf(Frames() - secondStart));
    EXPECT_FLOAT_EQ(levels[1].DamageTaken, 100.0f) << "the killing blow takes only the health that was left";
    EXPECT_EQ(levels[0].Cause, "") << "a won level has no killing blow";
    EXPECT_EQ(levels[1].Cause, "HazardBar") << "the blow that killed, not the one before";
    EXPECT_FLOAT_EQ(levels[1].StartCash, 40.0f) << "the store as the level started";
    EXPECT_FLOAT_EQ(levels[1].StartBio, 7.0f);
    EXPECT_TRUE(Tracker().Lost());
}

// The run just stops here: 30 + 1 = 31 frames count as the level's time, and the result stays
// empty instead of turning into a win or a loss.
TEST_F(LevelTrackerTest, ALevelTheRunStopsInHasNoResultAndItsFiguresSoFar) {
    Start();
    Step(30);
    Player().GetDamage(12.0f);
    Step(1);

    const std::vector<LevelTracker::Level> levels = Levels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].Number, 1);
    EXPECT_FALSE(levels[0].Result.has_value());
    EXPECT_DOUBLE_EQ(levels[0].Seconds, SecondsOf(31));
    EXPECT_FLOAT_EQ(levels[0].DamageTaken, 12.0f);
    EXPECT_EQ(Tracker().EndedCount(), 0);
}

// The level is left after 30 + 5 + 4 = 39 frames, so the four paused frames count towards its
// seconds. Its figures must come from the last look before the leave, because by the next look the
// level has already started over. Leaving is no ending: the result stays empty, the ended count
// stays 0, and the report says Left.
TEST_F(LevelTrackerTest, ALevelLeftFromThePausePanelSaysSoWithItsFiguresWhenItWasLeft) {
    Start();
    Step(30);
    Player().GetDamage(12.0f);
    Store().SetFloat(PlayerCashKey, 25.0f);
    Step(5);
    ASSERT_TRUE(Session().PressControl("PauseButton"));
    Step(4);
    const std::uint64_t left = Frames();
    ASSERT_TRUE(Session().PressControl("LeaveLevel"));
    Step(1);
    // Changed only after the new level has been seen, so a tracker that read the store late for
    // the level that was left would report 90 and not 25.
    Store().SetFloat(PlayerCashKey, 90.0f);
    Step(5);

    const std::vector<LevelTracker::Level> levels = Levels();
    ASSERT_EQ(levels.size(), 2u) << "the first level comes up again and starts at once";
    EXPECT_FALSE(levels[1].Left);
    EXPECT_FALSE(levels[1].Result.has_value());
    EXPECT_FLOAT_EQ(levels[1].DamageTaken, 0.0f);
    EXPECT_TRUE(levels[0].Left);
    EXPECT_FALSE(levels[0].Result.has_value());
    EXPECT_DOUBLE_EQ(levels[0].Seconds, SecondsOf(left)) << "up to the last look before it was left";
    EXPECT_FLOAT_EQ(levels[0].DamageTaken, 12.0f);
    EXPECT_FLOAT_EQ(levels[0].Cash, 25.0f) << "the store as the level was left, not after";
    EXPECT_FALSE(levels[0].Chain.empty());
    EXPECT_EQ(Tracker().EndedCount(), 0);

    const nlohmann::json report = PlayedLevelsReport(levels);
    EXPECT_EQ(report[0]["result"], "Left");
    EXPECT_DOUBLE_EQ(report[0]["seconds"].get<double>(), SecondsOf(left));
}

// A pause by itself must not mark a level as left, and neither must going back to the menu after
// the end screen. The Win already recorded has to survive both.
TEST_F(LevelTrackerTest, APauseLiftedBeforeTheEndLeavesTheLevelToItsEndScreen) {
    Start();
    Step(5);
    ASSERT_TRUE(Session().PressControl("PauseButton"));
    Step(3);
    ASSERT_TRUE(Session().PressControl("ResumeButton"));
    Step(3);
    Manager().EndGame(GameState::Win);
    StepUntilEnded(1);
    ASSERT_TRUE(Session().PressControl("BackToMenu"));
    Step(3);

    const std::vector<LevelTracker::Level> levels = Levels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].Result, GameState::Win);
    EXPECT_FALSE(levels[0].Left);
    EXPECT_EQ(PlayedLevelsReport(levels)[0]["result"], "Win");
}

// The trace gets an entry when the scale changes, not at each look, so the many frames spent at
// scale 0 add one entry. The four entries are 1 at the start, 0 with the offer open, 1 after the
// choice and 0.5 set by hand. Their times come from the frame count, which runs on while the scale
// is 0.
TEST_F(LevelTrackerTest, TracesTheTimeScaleWithTheOffersThatPausedIt) {
    Start();
    Step(4);
    auto& bar = *GetScene().FindObjectOfType<XPBar>();
    auto& upgrades = *GetScene().FindObjectOfType<UpgradesController>();
    // Adding exactly what is missing to the next level opens the offer at once, between two looks.
    // The tracker sees it after the next step, which is frame 5.
    bar.AddXP(bar.NeedToLevel());
    ASSERT_TRUE(upgrades.IsOpen());
    Step(1);
    // The card may not be clickable as soon as the offer opens, so frames are stepped until it is;
    // pressing it is asserted to work right after.
    for (int frame = 0; frame < 200 && !upgrades.OfferedCards()[0]->IsClickable(); ++frame) {
        Step(1);
    }
    ASSERT_TRUE(Session().PressControl("Card0"));
    for (int frame = 0; frame < 200 && upgrades.IsOpen(); ++frame) {
        Step(1);
    }
    Step(3);
    GetScene().GetTime().SetTimeScale(0.5f);
    Step(1);

    const std::vector<LevelTracker::TimeScaleChange> trace = Levels()[0].TimeScale;
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[0].Seconds, 0.0);
    EXPECT_EQ(trace[0].Scale, 1.0f);
    EXPECT_DOUBLE_EQ(trace[1].Seconds, SecondsOf(5)) << "seen at the look after the frame it opened before";
    EXPECT_EQ(trace[1].Scale, 0.0f);
    EXPECT_TRUE(trace[1].OfferOpen);
    EXPECT_EQ(trace[2].Scale, 1.0f) << "the offer gives back the scale it found";
    EXPECT_FALSE(trace[2].OfferOpen);
    EXPECT_EQ(trace[3].Scale, 0.5f);
    EXPECT_FALSE(trace[3].OfferOpen);
}

// Ending the game and showing the end screen are separate moments. Until the screen is up the
// level has no result, and StepUntilEnded then steps to the look that records the loss.
TEST_F(LevelTrackerTest, ALevelThatEndsBeforeItsEndScreenIsUpHasNotEndedYet) {
    Start();
    Step(5);
    Manager().EndGame(GameState::Lose);
    Step(1);

    EXPECT_EQ(Tracker().EndedCount(), 0);
    EXPECT_FALSE(Levels()[0].Result.has_value());
    StepUntilEnded(1);
    EXPECT_EQ(Levels()[0].Result, GameState::Lose);
}

// PlacesEntered counts forks and rooms together, in turn and starting with a fork: 1 is the first
// fork, 2 the first room, 3 the second fork. Half of it, rounded down, is the number of rooms
// entered, so 5 gives 2 rooms and 6 gives 3.
struct RoomsCase {
    std::string Name;
    int PlacesEntered;
    std::map<std::string, int> Expected;
    // The kind the damage taken there counts under; empty for none.
    std::string LastRoom;
};

void PrintTo(const RoomsCase& c, std::ostream* out) {
    *out << c.Name;
}

class LevelTrackerRoomsTest : public ::testing::TestWithParam<RoomsCase> {};

TEST_P(LevelTrackerRoomsTest, CountsTheRoomsEnteredByKindAndTheLastOneEntered) {
    // Two rooms share a kind so that the counts must add up by name: with all three entered,
    // invasion counts 2 and swarm 1.
    const std::vector<LevelController::BuiltRoom> built{{"invasion", 1}, {"swarm", 1}, {"invasion", 2}};

    EXPECT_EQ(LevelTracker::RoomsEntered(built, GetParam().PlacesEntered), GetParam().Expected);
    // Null means that no room has been entered yet, which the table writes as an empty string.
    const std::string* last = LevelTracker::LastRoomEntered(built, GetParam().PlacesEntered);
    EXPECT_EQ(last ? *last : "", GetParam().LastRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Places, LevelTrackerRoomsTest,
    ::testing::Values(RoomsCase{"BeforeTheFirstFork", 0, {}, ""}, RoomsCase{"InTheFirstFork", 1, {}, ""},
                      RoomsCase{"InTheFirstRoom", 2, {{"invasion", 1}}, "invasion"},
                      RoomsCase{"InTheForkAfterIt", 3, {{"invasion", 1}}, "invasion"},
                      // The third room is built from this fork but not entered yet.
                      RoomsCase{
                          "InTheThirdForkWithItsRoomBuilt", 5, {{"invasion", 1}, {"swarm", 1}}, "swarm"},
                      RoomsCase{"InTheThirdRoom", 6, {{"invasion", 2}, {"swarm", 1}}, "invasion"},
                      RoomsCase{"InTheLastFork", 7, {{"invasion", 2}, {"swarm", 1}}, "invasion"}),
    [](const ::testing::TestParamInfo<RoomsCase>& info) { return info.param.Name; });

} // namespace
} // namespace roomfall
