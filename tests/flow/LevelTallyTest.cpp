/*
 * Compares the figures the game collects about a level with a second count taken from outside it.
 * In two of the tests a LevelTracker observes the scene before the first frame and again after
 * each one, so both counts cover the same run. One test lets an autopilot win, one kills the
 * player by direct damage, and one lets a fight in another scene end in death. The tests on the
 * fixture also read the end screen's labels.
 */
#include "flow/LevelTally.h"

#include "app/GameSession.h"
#include "app/LevelTracker.h"
#include "autoplay/Autopilot.h"
#include "enemies/EnemyController.h"
#include "flow/GameOver.h"
#include "flow/GameSessionFixture.h"
#include "flow/LevelManager.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"

#include <gtest/gtest.h>
#include <sstream>

namespace roomfall {
namespace {

// The enemies killed in the level as the run's report counts them from outside: in the rooms
// standing and in those the level has cleared away.
int KillsSeenFromOutside(const Scene& scene, const LevelTracker& tracker) {
    int kills = 0;
    for (const EnemyController* controller : scene.FindObjectsOfType<EnemyController>(true)) {
        for (const EnemyKindTally& tally : controller->Tallies()) {
            kills += tally.Killed;
        }
    }
    // The rooms cleared away have no controller left for the loop above to find, so their kills
    // come from the tallies the tracker kept.
    for (const EnemyKindTally& tally : tracker.ClearedRooms().Tallies()) {
        kills += tally.Killed;
    }
    return kills;
}

// Scaled seconds from the level's start to its end screen, from the time scale trace the tracker
// kept, less the end screen's own delay of 0.2 scaled seconds.
double PlayedSeconds(const LevelTracker::Level& level) {
    double played = 0.0;
    for (std::size_t index = 0; index < level.TimeScale.size(); ++index) {
        // A scale holds until the next entry, and the last one until the level's end. With scale 1
        // at 0 s, 0 at 10 s and 1 at 14 s in a level of 20 s, the sum is 10 + 0 + 6 = 16, and 15.8
        // is returned.
        const double until =
            index + 1 < level.TimeScale.size() ? level.TimeScale[index + 1].Seconds : level.Seconds;
        played += (until - level.TimeScale[index].Seconds) * level.TimeScale[index].Scale;
    }
    return played - 0.2;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Empty text gives no lines, and a line break at the very end adds no empty one.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class LevelTallyTest : public GameSessionFixture {
protected:
    const GameOver& Screen() { return *Object("Canvas/GameOver").GetComponent<GameOver>(); }
    // A column is one label with a row on each line, so a line of RowNames belongs to the line at
    // the same index of RowValues.
    std::vector<std::string> Column(std::string_view name) {
        return Lines(
            Object(std::string("Canvas/GameOver/") + std::string(name)).GetComponent<TextLabel>()->Text());
    }
};

// The autopilot wins the first level; the end screen's figures are those the run's report finds
// from outside the game.
TEST_F(LevelTallyTest, AWonLevelShowsWhatTheRunReportSees) {
    StartSession();
    Autopilot pilot(1);
    LevelTracker tracker;
    tracker.Observe(GetScene(), 0);
    std::vector<InputEvent> events;
    std::uint64_t frames = 0;
    // Stops at the end screen or after 40 * 420 = 16800 frames; if no win is recorded by then, the
    // assert on the result ends the test.
    while (!IsActive("Canvas/GameOver") && frames < 40 * 420) {
        events.clear();
        // The order matters: the input goes in, the frame runs, then the tracker looks, so an
        // observation includes what that frame's input did.
        pilot.Act(GetScene(), events);
        for (const InputEvent& event : events) {
            switch (event.Type) {
            case InputEvent::Kind::Down:
                Session().Pointer().Down(event.Position);
                break;
            case InputEvent::Kind::Move:
                Session().Pointer().Move(event.Position);
                break;
            case InputEvent::Kind::Up:
                Session().Pointer().Up();
                break;
            case InputEvent::Kind::Tap:
                Session().Pointer().Tap(event.Position);
                break;
            case InputEvent::Kind::Press:
                Session().PressControl(event.Control);
                break;
            }
        }
        StepFrames(1);
        tracker.Observe(GetScene(), ++frames);
    }
    const LevelTracker::Level level = tracker.Levels(GetScene()).at(0);
    ASSERT_EQ(level.Result, GameState::Win);
    const LevelResults& results = Screen().Results();

    EXPECT_FALSE(results.Lost);
    int rooms = 0;
    // The rooms sit at the odd places of the chain; a chain of 11 places would hold 5 rooms, at 1,
    // 3, 5, 7 and 9.
    for (std::size_t place = 1; place < level.Chain.size(); place += 2) {
        ++rooms;
        EXPECT_EQ(level.Chain[place], LevelBar::BlockState::Complete) << "room at place " << place;
    }
    EXPECT_EQ(results.Rooms, rooms);
    EXPECT_EQ(results.RoomsCleared, rooms);
    // Two counts of zero would agree as well, so this makes sure that the equality below compares
    // real kills.
    EXPECT_GT(results.EnemiesKilled, 10);
    EXPECT_EQ(results.EnemiesKilled, KillsSeenFromOutside(GetScene(), tracker));
    EXPECT_EQ(results.CashEarned, level.Pickups.at(PIckableType::Cash).CollectedValue);
    // The outside figure is a difference of two floats and carries rounding, so it gets a
    // tolerance that the cash doesn't need.
    EXPECT_FLOAT_EQ(results.BioEarned, level.Bio - level.StartBio);
    EXPECT_EQ(results.UpgradesTaken, static_cast<int>(level.Upgrades.size()));
    // The game's time and the one worked out from the trace may lie up to two frames apart.
    EXPECT_NEAR(results.Seconds, PlayedSeconds(level), 2 * GameSession::FrameSeconds);
    EXPECT_LT(results.Seconds, level.Seconds) << "the offers' stops are left out";

    // The loop stopped on the frame that made the screen active; one more runs before its labels
    // are read.
    StepFrames(1);
    const std::vector<ResultRow> rows = ResultRows(results);
    ASSERT_EQ(Column("RowNames").size(), rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(Column("RowNames")[row], rows[row].Name);
        EXPECT_EQ(Column("RowValues")[row], rows[row].Value);
    }
    EXPECT_TRUE(IsActive("Canvas/GameOver/Win"));
}

TEST_F(LevelTallyTest, ALostLevelEndsItsRowsWithTheKiller) {
    StartSession();
    StepFrames(2);
    // The name passed with the damage is kept as it is in the results, and only the row turns
    // HazardRing into Ring hazard.
    GetScene().FindObjectOfType<PlayerController>()->GetDamage(1000.0f, "HazardRing");
    StepUntilEndScreen();
    StepFrames(1);

    EXPECT_TRUE(Screen().Results().Lost);
    EXPECT_EQ(Screen().Results().KilledBy, "HazardRing");
    EXPECT_EQ(Column("RowNames").back(), "Killed by");
    EXPECT_EQ(Column("RowValues").back(), "Ring hazard");
    EXPECT_EQ(Column("RowValues").front(), "0 / 5");
    EXPECT_TRUE(IsActive("Canvas/GameOver/Lose"));
}

// A player who stands still in the brawl scene shoots the runners down and falls to the brute:
// the results name the kind that dealt the killing blow and count the kills of the fight.
TEST(LevelTallyBrawlTest, ARealDeathNamesTheEnemyKindThatDealtIt) {
    // The store and the analytics are declared before the session that uses them, so they are
    // destroyed after it.
    auto store = SqliteSettingsStore::InMemory();
    MemoryAnalytics analytics;
    GameSession session(*store, analytics, 1, ROOMFALL_CONTENT_DIR, "Brawl");
    Scene& scene = session.GetScene();
    LevelTracker tracker;
    tracker.Observe(scene, 0);
    const auto* manager = scene.FindObjectOfType<LevelManager>(true);
    ASSERT_NE(manager, nullptr);
    std::uint64_t frames = 0;
    // The fight gets at most 40 * 60 = 2400 frames to end the level.
    while (tracker.EndedCount() == 0 && frames < 40 * 60) {
        session.StepFrame(GameSession::FrameSeconds);
        tracker.Observe(scene, ++frames);
    }
    const LevelTracker::Level level = tracker.Levels(scene).at(0);
    ASSERT_EQ(level.Result, GameState::Lose);

    const LevelResults& results = manager->Results();
    EXPECT_TRUE(results.Lost);
    // This ties the game's answer to the tracker's; the fixed name below catches the case where
    // both agree on the wrong kind.
    EXPECT_EQ(results.KilledBy, level.Cause);
    EXPECT_EQ(results.KilledBy, "Brute");
    EXPECT_EQ(results.EnemiesKilled, KillsSeenFromOutside(scene, tracker));
}

} // namespace
} // namespace roomfall
