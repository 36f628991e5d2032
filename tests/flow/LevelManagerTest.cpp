/*
 * Plays game sessions against a settings store and checks how a level starts, ends and counts. A
 * test writes the store first, because the session reads it as it starts, then presses controls by
 * name or ends the level through the manager, and reads back the state, the counters and the
 * reports. Three counters move together: TotalLevel stands one above LevelUI and Level, except
 * after a win at the highest level, where the three meet. The parameterised suites run one body
 * over a table of cases, and the last two tests watch the level's scale after Start.
 */
#include "flow/LevelManager.h"

#include "flow/ContentVariant.h"
#include "flow/GameSessionFixture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"
#include "vocabulary/SavedProgress.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class LevelManagerTest : public GameSessionFixture {
protected:
    // A store as a player who has reached this level leaves it.
    void ReachLevel(int level) {
        // The three keys must agree: TotalLevel is the level to play, counted from 1, and the
        // other two lie one below it, so ReachLevel(3) stores 3, 2 and 2. Call it before
        // StartSession, or the session starts from a fresh store.
        Store().SetInt(TotalLevelKey, level);
        Store().SetInt(LevelUIKey, level - 1);
        Store().SetInt(LevelKey, level - 1);
    }

    std::vector<std::string> StoreTexts() {
        std::vector<std::string> texts;
        for (const StoreEntry& entry : Store().Entries()) {
            // An entry reads as key, type and number, such as TotalLevel int 1.
            texts.push_back(entry.Key + (entry.Type == StoreValueType::Int ? " int " : " float ") +
                            std::to_string(entry.IntValue));
        }
        return texts;
    }

    // The arguments go in the order TotalLevel, LevelUI, Level. EXPECT rather than ASSERT, so one
    // wrong counter doesn't hide the other two.
    void ExpectLevelCounters(int totalLevel, int levelUI, int level) {
        EXPECT_EQ(Store().GetInt(TotalLevelKey), totalLevel);
        EXPECT_EQ(Store().GetInt(LevelUIKey), levelUI);
        EXPECT_EQ(Store().GetInt(LevelKey), level);
    }
};

TEST_F(LevelManagerTest, AFreshStoreStartsTheFirstLevelWithoutTheMenu) {
    StartSession();

    EXPECT_EQ(State(), GameState::Game);
    // The match is exact, so a further key would fail it: a fresh start writes these two and no
    // Level key.
    EXPECT_THAT(StoreTexts(), ElementsAre("LevelUI int 0", "TotalLevel int 1"));
    EXPECT_FALSE(IsActive("Canvas/Menu"));
    EXPECT_EQ(EnabledPlayerBehaviours(), 2);
    EXPECT_THAT(ReportTexts(), ElementsAre("started Level_1"));

    // More frames must not start the level a second time or add a report.
    StepFrames(40);
    EXPECT_EQ(State(), GameState::Game);
    EXPECT_THAT(ReportTexts(), ElementsAre("started Level_1"));
}

TEST_F(LevelManagerTest, ALaterLevelWaitsInTheMenuUntilStartIsPressed) {
    ReachLevel(2);
    StartSession();
    // Forty frames give a level that starts by itself after a delay the time to show up.
    StepFrames(40);

    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_TRUE(IsActive("Canvas/Menu"));
    // The player's behaviours stay off while the menu is up, and the started report waits for the
    // press as well.
    EXPECT_EQ(EnabledPlayerBehaviours(), 0);
    EXPECT_THAT(ReportTexts(), IsEmpty());

    ASSERT_TRUE(Session().PressControl("Start"));
    EXPECT_EQ(State(), GameState::Game);
    EXPECT_FALSE(IsActive("Canvas/Menu"));
    EXPECT_FALSE(IsActive("Main Camera/MenuBackdrop"));
    EXPECT_EQ(EnabledPlayerBehaviours(), 2);
    EXPECT_THAT(ReportTexts(), ElementsAre("started Level_2"));
    // Starting leaves the counters as ReachLevel(2) stored them; they move when the level ends.
    ExpectLevelCounters(2, 1, 1);
    EXPECT_FALSE(Session().PressControl("Start")) << "the menu is gone, and its start control with it";
}

struct EndCase {
    std::string Name;
    // TotalLevel the player has reached before the load; 0 for a fresh store.
    int ReachedLevel;
    // Passed to EndGame one after another in this order; more than one shows what a repeated end
    // does.
    std::vector<GameState> Ends;
    GameState ExpectedState;
    // This and the next two are the counters expected after the last end.
    int TotalLevel;
    int LevelUI;
    int Level;
    // The reports that follow the started one, in order, one for each end.
    std::vector<std::string> FinishedReports;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.Name;
}

class LevelManagerEndTest : public LevelManagerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelManagerEndTest, SetsTheCountersAndReportsTheEnd) {
    const EndCase& c = GetParam();
    if (c.ReachedLevel > 0) {
        ReachLevel(c.ReachedLevel);
    }
    StartSession();
    // The result goes unchecked because a fresh store starts its level without the menu and has no
    // Start to press; for a reached level this press starts it.
    Session().PressControl("Start");
    StepFrames(3);
    // The started report must be the only one before the ends. The comparison below skips it with
    // begin() + 1, which needs a list that isn't empty.
    ASSERT_EQ(ReportTexts().size(), 1u);

    for (GameState end : c.Ends) {
        Manager().EndGame(end);
    }

    EXPECT_EQ(State(), c.ExpectedState);
    ExpectLevelCounters(c.TotalLevel, c.LevelUI, c.Level);
    const std::vector<std::string> reports = ReportTexts();
    EXPECT_THAT(std::vector<std::string>(reports.begin() + 1, reports.end()),
                ElementsAreArray(c.FinishedReports));
}

// A win moves the counters up by one and its report names the new TotalLevel: from level 3 they go
// from 3, 2, 2 to 4, 3, 3 and the report says Level_4. A loss leaves them and names the level
// played, and an end passed as Game or Menu counts as a loss. At HighestLevel, 1000 as the report
// shows, TotalLevel stays while the other two rise from 999 to 1000. Two wins in a row count
// twice, taking TotalLevel from 1 to 3.
INSTANTIATE_TEST_SUITE_P(Ends, LevelManagerEndTest,
                         ::testing::Values(EndCase{"FirstLevelWon",
                                                   0,
                                                   {GameState::Win},
                                                   GameState::Win,
                                                   2,
                                                   1,
                                                   1,
                                                   {"finished Level_2 completed score 1"}},
                                           EndCase{"FirstLevelLost",
                                                   0,
                                                   {GameState::Lose},
                                                   GameState::Lose,
                                                   1,
                                                   0,
                                                   0,
                                                   {"finished Level_1 not completed score 1"}},
                                           EndCase{"ThirdLevelWon",
                                                   3,
                                                   {GameState::Win},
                                                   GameState::Win,
                                                   4,
                                                   3,
                                                   3,
                                                   {"finished Level_4 completed score 1"}},
                                           EndCase{"HighestLevelWonPlaysItAgain",
                                                   HighestLevel,
                                                   {GameState::Win},
                                                   GameState::Win,
                                                   HighestLevel,
                                                   HighestLevel,
                                                   HighestLevel,
                                                   {"finished Level_1000 completed score 1"}},
                                           EndCase{"ThirdLevelLost",
                                                   3,
                                                   {GameState::Lose},
                                                   GameState::Lose,
                                                   3,
                                                   2,
                                                   2,
                                                   {"finished Level_3 not completed score 1"}},
                                           EndCase{"EndingAsGameLoses",
                                                   0,
                                                   {GameState::Game},
                                                   GameState::Lose,
                                                   1,
                                                   0,
                                                   0,
                                                   {"finished Level_1 not completed score 1"}},
                                           EndCase{"EndingAsMenuLoses",
                                                   0,
                                                   {GameState::Menu},
                                                   GameState::Lose,
                                                   1,
                                                   0,
                                                   0,
                                                   {"finished Level_1 not completed score 1"}},
                                           EndCase{"EveryWinCountsAgain",
                                                   0,
                                                   {GameState::Win, GameState::Win},
                                                   GameState::Win,
                                                   3,
                                                   2,
                                                   2,
                                                   {"finished Level_2 completed score 1",
                                                    "finished Level_3 completed score 1"}}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.Name; });

// The parameter is the level reached before the load; 0 leaves the store fresh.
class LevelManagerOverrideTest : public LevelManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelManagerOverrideTest, ALevelOverrideSetsTheCountersOnEveryLoad) {
    if (GetParam() > 0) {
        ReachLevel(GetParam());
    }
    // Edits the scene's JSON so that its LevelManager loads with _level at 5. The variant stays in
    // scope to the end of the test, through both loads.
    const ContentVariant levelFive([](nlohmann::json& scene) {
        ContentVariant::RootComponent(scene, "Level", "LevelManager")["_level"] = 5;
    });
    StartSession(levelFive.Folder());

    // An override of 5 gives 6, 5, 5 whatever was stored; a store at level 9 comes down from 9, 8,
    // 8. The menu opens even for a fresh store, since the level to play is then the sixth and not
    // the first.
    ExpectLevelCounters(6, 5, 5);
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_THAT(ReportTexts(), IsEmpty());

    ASSERT_TRUE(Session().PressControl("Start"));
    Manager().EndGame(GameState::Win);
    // The win counts on from the override as from a stored level, 6 to 7.
    ExpectLevelCounters(7, 6, 6);
    StepUntilEndScreen();
    ASSERT_TRUE(Session().PressControl("BackToMenu"));
    StepFrames(1);

    EXPECT_EQ(GetScene().LoadCount(), 2u);
    // The second load applies the override again, so the 7 that the win had reached goes back to
    // 6.
    ExpectLevelCounters(6, 5, 5);
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_THAT(ReportTexts(), ElementsAre("started Level_6", "finished Level_7 completed score 1"));
}

INSTANTIATE_TEST_SUITE_P(ReachedLevels, LevelManagerOverrideTest, ::testing::Values(0, 2, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives FreshStore, Reached2 and Reached9. GoogleTest needs the names
                             // of a suite's cases to be unique and made of letters, digits or
                             // underscores.
                             return info.param == 0 ? std::string("FreshStore")
                                                    : "Reached" + std::to_string(info.param);
                         });

struct CounterCase {
    std::string Name;
    // Without a value the key stays unwritten, which is a different case from a stored zero.
    std::optional<float> Cash;
    std::optional<float> Bio;
    std::string CashText;
    std::string BioText;
};

void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.Name;
}

class LevelManagerCounterTest : public LevelManagerTest, public ::testing::WithParamInterface<CounterCase> {
protected:
    std::string CounterText(std::string_view tag) {
        // A missing object or label yields a message in place of the number, so the comparison
        // fails with the tag in its output and no null pointer is followed.
        GameObject* counter = GetScene().FindWithTag(tag);
        TextLabel* label = counter ? counter->GetComponent<TextLabel>() : nullptr;
        return label ? label->Text() : "(no label tagged " + std::string(tag) + ")";
    }
};

TEST_P(LevelManagerCounterTest, ShowsCashAndBioRoundedDown) {
    const CounterCase& c = GetParam();
    if (c.Cash) {
        Store().SetFloat(PlayerCashKey, *c.Cash);
    }
    if (c.Bio) {
        Store().SetFloat(PlayerBioKey, *c.Bio);
    }
    StartSession();
    StepFrames(1);

    EXPECT_EQ(CounterText("CashCount"), c.CashText);
    EXPECT_EQ(CounterText("XPCount"), c.BioText);
}

// Amounts just below a whole number tell rounding down from rounding to the nearest: 99.99 must
// show 99, not 100, and 0.999 must show 0.
INSTANTIATE_TEST_SUITE_P(Counters, LevelManagerCounterTest,
                         ::testing::Values(CounterCase{"FractionsRoundDown", 12.9f, 3.5f, "12", "3"},
                                           CounterCase{"MissingKeysShowZero", std::nullopt, std::nullopt, "0",
                                                       "0"},
                                           CounterCase{"JustBelowAWholeNumber", 0.999f, 99.99f, "0", "99"},
                                           CounterCase{"WholeAmounts", 250.0f, 40.0f, "250", "40"}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.Name; });

// Counts the physics ticks of the frames it lives through.
class PhysicsTickCounter : public Behaviour {
public:
    // A running total; the growth test takes the difference over one frame to learn how many ticks
    // that frame ran.
    int Ticks = 0;

protected:
    void OnPhysicsTick() override { ++Ticks; }
};

TEST_F(LevelManagerTest, StartFromTheMenuGrowsTheLevelByThePhysicsStepWithoutOvershoot) {
    ReachLevel(2);
    StartSession();
    // A frame has to run before the press, because the press takes its first growth step with the
    // last frame's delta time.
    StepFrames(1);
    auto& counter = GetScene().CreateObject("PhysicsTickCounter").AddComponent<PhysicsTickCounter>();
    Transform& level = Object("Level").GetTransform();
    // The axes start 0.8, 0.4 and 0 away from full size, a straight distance of about 0.894. Since
    // they differ, growing each axis at the same speed would leave the straight line and fail the
    // checks below.
    const glm::vec3 start(0.2f, 0.6f, 1.0f);
    const glm::vec3 fullSize(1.0f);
    level.SetLocalScale(start);

    ASSERT_TRUE(Session().PressControl("Start"));
    // The first step runs within the press, by the delta time of the frame that ran last.
    float distance = glm::length(fullSize - start) - static_cast<float>(GameSession::FrameSeconds);
    EXPECT_NEAR(glm::length(fullSize - level.LocalScale()), distance, 1e-5f);

    // The bound of 100 frames ends the loop if the scale never reaches full size; the equality
    // check after it then fails.
    for (int frame = 0; frame < 100 && level.LocalScale() != fullSize; ++frame) {
        const int ticksBefore = counter.Ticks;
        StepFrames(1);
        // The distance shrinks by one unit per second of physics time, so by PhysicsStep for each
        // tick, and a frame without a tick leaves it alone. The max holds it at zero, because the
        // last step may be longer than what is left.
        distance =
            std::max(0.0f, distance - Time::PhysicsStep * static_cast<float>(counter.Ticks - ticksBefore));
        const glm::vec3 rest = fullSize - level.LocalScale();
        EXPECT_NEAR(glm::length(rest), distance, 1e-5f) << "frame " << frame;
        // The length above has no sign and can't tell a scale short of full size from one past it;
        // a negative rest on an axis can.
        EXPECT_GE(rest.x, 0.0f) << "frame " << frame;
        EXPECT_GE(rest.y, 0.0f) << "frame " << frame;
        // The cross product of parallel vectors is zero. Against the whole path (0.8, 0.4, 0), a
        // rest of (0.4, 0.2, 0) gives 0.4 * 0.4 - 0.2 * 0.8 = 0.
        EXPECT_NEAR(glm::length(glm::cross(rest, fullSize - start)), 0.0f, 1e-5f)
            << "the scale leaves the straight line at frame " << frame;
    }
    // Exact equality on purpose of the rule: the last step must land on full size itself, and the
    // loop's own condition depends on that too.
    EXPECT_TRUE(level.LocalScale() == fullSize);
    StepFrames(5);
    EXPECT_TRUE(level.LocalScale() == fullSize);
    // Once the level is full size, no routine may be left running on the manager.
    EXPECT_FALSE(Manager().HasRoutines());
}

TEST_F(LevelManagerTest, WithoutLoadLevelGroundTheLevelKeepsItsSize) {
    ReachLevel(2);
    StartSession();
    // Reaches the field by name through the component registry and switches it off on the live
    // manager, after the load but before the press that would start the growth.
    const FieldInfo* loadGround = GetScene().Registry().Find("LevelManager")->FindField("_isLoadLevelGround");
    ASSERT_NE(loadGround, nullptr);
    loadGround->Of<bool>(Manager()) = false;
    Transform& level = Object("Level").GetTransform();
    level.SetLocalScale(glm::vec3(0.5f));

    ASSERT_TRUE(Session().PressControl("Start"));
    StepFrames(40);

    // The 0.5 set above survives 40 frames, while the backdrop still goes and the game still
    // starts: the flag holds back the growth, not the start.
    EXPECT_TRUE(level.LocalScale() == glm::vec3(0.5f));
    EXPECT_FALSE(IsActive("Main Camera/MenuBackdrop"));
    EXPECT_EQ(State(), GameState::Game);
}

} // namespace
} // namespace roomfall
