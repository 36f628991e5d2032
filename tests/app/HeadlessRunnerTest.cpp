/*
 * Plays whole headless runs and checks the JSON report, the saved store, the analytics file and
 * the messages they leave. The fixture gives each test a folder of its own; a test may prepare a
 * store, an input script or a changed copy of the content there, then runs the command line in
 * process or as the built program, and reads the report from standard output or a file. Derived
 * fixtures add parameters or the arena scene. Simulated time moves in frames of 0.025 seconds,
 * which is where the expected frame counts come from.
 */
#include "app/CommandOutcome.h"
#include "flow/ContentVariant.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/TemporaryFolder.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace roomfall {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The analytics of a run that starts level 1 and does not finish it. Tests compare the whole array
// with it, so an extra event fails them too.
const json StartedLevel1 = json::parse(R"([{"event": "game_started", "label": "Level_1"}])");

// The Gigagun's price in the game's content, which balance tuning changes.
float GigagunPrice() {
    return json::parse(
               ReadBytes(std::filesystem::path(ROOMFALL_CONTENT_DIR) / "WeaponData" / "Gigagun.json"))["Cost"]
        .get<float>();
}

// GoogleTest builds a new fixture for each test, so the folder starts empty and no store, script
// or report carries over from one test to the next. The helpers are const because they change
// files in the folder and not the fixture.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    // Only joins the names; nothing is created, so tests also use it for files that must not
    // exist.
    std::filesystem::path At(const std::string& name) const { return _folder.Path() / name; }
    const std::filesystem::path& Folder() const { return _folder.Path(); }

    // Every script of a test goes to the same run.input, so a second call replaces the first.
    // Messages about a script name this file and the line, which the tests look for as
    // "run.input:2:".
    std::string WriteInputScript(const std::string& text) const {
        WriteBytes(At("run.input"), text);
        return At("run.input").string();
    }

    void SetTotalLevel(int level) const {
        // The store handle is a temporary that is gone at the end of the statement, before a run
        // opens the same file.
        SqliteSettingsStore::OpenFile(At("progress.db"))->SetInt(TotalLevelKey, level);
    }

    // A headless run on the test's store with the report on standard output.
    CommandOutcome RunHeadless(std::vector<std::string> flags) const {
        // The test's flags come after the standard ones, so a test can name another store: the
        // UnwritableAnalytics case passes a second --store and expects that one to count.
        std::vector<std::string> args{"--headless", "--store", At("progress.db").string(), "--report", "-"};
        args.insert(args.end(), flags.begin(), flags.end());
        return RunInProcess(args);
    }

    // A copy of the content whose levels have `rooms` rooms (before the extra room every four levels).
    static ContentVariant LevelsOfRooms(int rooms) {
        // The count is captured by value, as the function is handed on to the variant. Changing
        // this one field leaves the rest of the content as the game has it.
        return ContentVariant([rooms](json& scene) {
            ContentVariant::RootComponent(scene, "Level", "LevelController")["_roomCountDefault"] = rooms;
        });
    }

    static json ParseReport(const CommandOutcome& outcome) {
        // An EXPECT, because ASSERT can't be used in a function that returns a value. After a
        // failed run the error text is shown first, and parsing an empty output then throws, which
        // fails the test as well.
        EXPECT_EQ(outcome.Code, 0) << outcome.Err;
        return json::parse(outcome.Out);
    }

private:
    TemporaryFolder _folder;
};

TEST_F(HeadlessRunnerTest, AStoreThatDoesNotExistYetStartsTheFirstLevel) {
    // The relative names NEW.db and r.json land in the test's folder because the program runs with
    // it as its current folder. This and the next test start the built program, so they cover its
    // real working folder and files.
    const CommandOutcome outcome =
        RunProgram({"--headless", "--store", "NEW.db", "--seconds", "1", "--report", "r.json"}, Folder());

    EXPECT_EQ(outcome.Code, 0) << outcome.Err;
    EXPECT_THAT(outcome.Out, IsEmpty());
    EXPECT_THAT(outcome.Err, IsEmpty());
    const json report = json::parse(ReadBytes(At("r.json")));
    EXPECT_EQ(report["state"], "Game");
    EXPECT_EQ(report["TotalLevel"], 1);
    EXPECT_EQ(report["LevelUI"], 0);
    // The run's starting gun is marked as in use.
    EXPECT_EQ(report["store"],
              json::parse(R"({"LevelUI": 0, "TotalLevel": 1, "player_weapon_inventory_0": 2})"));
    EXPECT_EQ(report["analytics"], StartedLevel1);
    // One second at 0.025 seconds a frame is 40 frames.
    EXPECT_EQ(report["frames"], 40);
    EXPECT_EQ(report["seconds"], 1.0);
    EXPECT_TRUE(std::filesystem::exists(At("NEW.db")));
    // The file holds one compact object to a line, so the text is compared exactly, line break
    // included. It lies beside the store and not beside the report's path.
    EXPECT_EQ(ReadBytes(At("analytics.jsonl")), "{\"event\":\"game_started\",\"label\":\"Level_1\"}\n");
}

TEST_F(HeadlessRunnerTest, AStoreAtTheSecondLevelWaitsInTheMenu) {
    const std::string store = At("progress.db").string();
    // Prepares the store with the program's own store command, so the test also shows that a run
    // understands what that command writes.
    const CommandOutcome set = RunProgram({"store", "set", "TotalLevel", "2", "--store", store}, Folder());
    ASSERT_EQ(set.Code, 0) << set.Err;

    const CommandOutcome outcome =
        RunProgram({"--headless", "--store", store, "--seconds", "1", "--report", "r.json"}, Folder());

    EXPECT_EQ(outcome.Code, 0) << outcome.Err;
    const json report = json::parse(ReadBytes(At("r.json")));
    EXPECT_EQ(report["state"], "Menu");
    EXPECT_EQ(report["TotalLevel"], 2);
    // No level has started, so there is nothing to report, and the analytics file isn't even
    // created.
    EXPECT_EQ(report["analytics"], json::array());
    EXPECT_EQ(report["levels"], json::array()) << "a level waiting in the menu has not been played";
    EXPECT_FALSE(std::filesystem::exists(At("analytics.jsonl")));
}

TEST_F(HeadlessRunnerTest, TheReportListsTheMenusPurchasesAndTheGunsSavedStates) {
    {
        // The braces close this store before the run opens it. Level 3 makes the run wait in the
        // menu, where the shops are; 4.5 bio pays for one row at 4.0 and leaves 0.5, too little
        // for a second.
        auto store = SqliteSettingsStore::OpenFile(At("progress.db"));
        store->SetInt(TotalLevelKey, 3);
        store->SetFloat(PlayerCashKey, 450.0f);
        store->SetFloat(PlayerBioKey, 4.5f);
    }

    const json report = ParseReport(RunHeadless({"--autoplay", "--seed", "2", "--seconds", "3"}));

    // ASSERT stops the test here if a purchase is missing, since the lines below index both
    // entries.
    ASSERT_EQ(report["shops"].size(), 2u) << report["shops"];
    const json& gun = report["shops"][0];
    EXPECT_EQ(gun["level"], 3);
    EXPECT_EQ(gun["shop"], "guns");
    EXPECT_EQ(gun["item"], "Gigagun");
    // The price is read from the content, so balance changes don't break the test.
    EXPECT_EQ(gun["price"], GigagunPrice());
    EXPECT_FALSE(gun.contains("value"));
    const json& bio = report["shops"][1];
    EXPECT_EQ(bio["shop"], "bio");
    EXPECT_EQ(bio["price"], 4.0);
    // Either row will do: both cost the same, and the test does not depend on which one the
    // autopilot picks.
    EXPECT_TRUE(bio["item"] == "damage" || bio["item"] == "health") << bio;
    EXPECT_GT(bio["value"].get<double>(), 0.0);

    // 5 is the Gigagun's number, the same one that --gun 5 gives in the arena tests.
    EXPECT_EQ(report["weaponStates"]["equipped"], 5);
    const json& guns = report["weaponStates"]["guns"];
    // Looks a gun up by title. For an unknown title it gives a null value, which equals no state
    // text, so a missing gun fails the comparison instead of reading past the end of the list.
    const auto state = [&](const std::string& title) {
        const auto found =
            std::ranges::find_if(guns, [&](const json& each) { return each["title"] == title; });
        return found == guns.end() ? json() : (*found)["state"];
    };
    EXPECT_EQ(state("Gigagun"), "in use") << "the run starts with the gun equipped in the menu";
    EXPECT_EQ(state("Blastgun"), "not owned") << "this store has played no level with it";
}

TEST_F(HeadlessRunnerTest, AGarbageStoreIsAnErrorThatNamesItAndLeavesItAlone) {
    const std::string garbage = "these are not the bytes of a settings store\n\x01\x02\xff";
    WriteBytes(At("progress.db"), garbage);

    const CommandOutcome outcome = RunProgram(
        {"--headless", "--store", At("progress.db").string(), "--seconds", "1", "--report", "r.json"},
        Folder());

    EXPECT_NE(outcome.Code, 0);
    EXPECT_THAT(outcome.Err, HasSubstr(At("progress.db").string()));
    // The file must be the same byte for byte: an attempt to repair or recreate it would destroy
    // whatever the player had there. The checks below show that the run stopped before writing a
    // report or an event.
    EXPECT_EQ(ReadBytes(At("progress.db")), garbage);
    EXPECT_FALSE(std::filesystem::exists(At("r.json")));
    EXPECT_FALSE(std::filesystem::exists(At("analytics.jsonl")));
}

// A store cut short, and stores holding values no player can have, stop the run before it writes anything.
TEST_F(HeadlessRunnerTest, AStoreTheGameCouldNotHaveWrittenIsAnErrorAndLeftAlone) {
    // A store spoiled in one of two ways: by a value written through the store itself, or by bytes
    // cut from the end of the finished file.
    struct DamagedStore {
        std::string Name;
        std::function<void(SqliteSettingsStore&)> Write;
        // Taken off the end of the file; 0 leaves it whole, so the fault is then in the values
        // alone.
        std::size_t BytesCut;
        std::string Message;
    };
    // 2147483647 is the largest 32-bit int, so adding a level to it would overflow. The key is
    // built with an explicit length of 7 because a plain literal would end at its zero byte and
    // leave "LevelU"; the message shows that byte as \x00.
    const DamagedStore cases[] = {
        {"cut short", [](SqliteSettingsStore& store) { store.SetInt(TotalLevelKey, 5); }, 1, "cut short"},
        {"level -5", [](SqliteSettingsStore& store) { store.SetInt(TotalLevelKey, -5); }, 0,
         "\"TotalLevel\" is -5"},
        {"huge level", [](SqliteSettingsStore& store) { store.SetInt(TotalLevelKey, 2147483647); }, 0,
         "\"TotalLevel\" is 2147483647"},
        {"nan damage", [](SqliteSettingsStore& store) { store.SetFloat(DamageUpgradeKey, NAN); }, 0,
         "\"damage\" is nan"},
        {"cut key", [](SqliteSettingsStore& store) { store.SetInt(std::string("LevelU\0", 7), 4); }, 0,
         "\"LevelU\\x00\" is not a key the game keeps"},
    };
    for (const DamagedStore& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case left a damaged file under this name, which has to go before a new
        // store can be opened there.
        std::filesystem::remove(At("progress.db"));
        // The opened store lives until the end of this statement, so the file is read below after
        // the store has let go of it.
        c.Write(*SqliteSettingsStore::OpenFile(At("progress.db")));
        const std::string whole = ReadBytes(At("progress.db"));
        // With one byte cut, a file of n bytes keeps its first n - 1; with none, the same bytes
        // are written back.
        const std::string damaged = whole.substr(0, whole.size() - c.BytesCut);
        WriteBytes(At("progress.db"), damaged);

        const CommandOutcome outcome = RunProgram(
            {"--headless", "--store", At("progress.db").string(), "--seconds", "1", "--report", "r.json"},
            Folder());

        EXPECT_NE(outcome.Code, 0);
        EXPECT_THAT(outcome.Err, HasSubstr(At("progress.db").string()));
        EXPECT_THAT(outcome.Err, HasSubstr(c.Message));
        // Compared with the damaged bytes, not with the whole ones: the run may not mend the file
        // either.
        EXPECT_EQ(ReadBytes(At("progress.db")), damaged);
        EXPECT_FALSE(std::filesystem::exists(At("r.json")));
    }
}

TEST_F(HeadlessRunnerTest, ReportDashGoesToStandardOutput) {
    const CommandOutcome outcome = RunProgram(
        {"--headless", "--store", At("progress.db").string(), "--seconds", "0.5", "--report", "-"}, Folder());

    ASSERT_EQ(outcome.Code, 0) << outcome.Err;
    // The whole output has to parse as one JSON value, so any other text printed to standard
    // output would fail here. Half a second is 20 frames.
    const json report = json::parse(outcome.Out);
    EXPECT_EQ(report["state"], "Game");
    EXPECT_EQ(report["frames"], 20);
    EXPECT_THAT(outcome.Err, IsEmpty());
}

// A headless run that must fail, given as data: what to pass, what the message must hold and
// whether a store may be left behind.
struct FailureCase {
    std::string Name;
    // Flags after the store; "{folder}" stands for the test's folder.
    std::vector<std::string> Flags;
    // Written to run.input and passed with --input when not empty.
    std::string Script;
    // Just a part of the message, because the full text holds the temporary folder's path, which
    // differs from run to run.
    std::string ExpectedInMessage;
    // A run that cannot begin writes no store file.
    bool LeavesNoStore;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.Name;
}

// Adds the parameter through WithParamInterface because the base fixture is already a
// ::testing::Test; TestWithParam would bring in a second one.
class HeadlessRunnerFailureTest : public HeadlessRunnerTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HeadlessRunnerFailureTest, ExitsNonZeroWithAClearMessage) {
    const FailureCase& c = GetParam();
    // A folder stands where the analytics file would go, so the file can't be opened for writing.
    // This works under any user, whereas taking away write permission would not stop root. It is
    // made for all cases, but just the one whose store lies in this folder meets it.
    std::filesystem::create_directory(At("analytics-folder"));
    std::filesystem::create_directory(At("analytics-folder") / "analytics.jsonl");
    std::vector<std::string> flags;
    for (std::string flag : c.Flags) {
        // Replaces the first "{folder}" of a flag, whose length is 8. The cases are built before
        // any fixture exists, so they can't hold the real path themselves.
        if (const std::size_t at = flag.find("{folder}"); at != std::string::npos) {
            flag.replace(at, 8, Folder().string());
        }
        flags.push_back(flag);
    }
    if (!c.Script.empty()) {
        // The script goes last, after the store and report flags that RunHeadless puts in front.
        flags.insert(flags.end(), {"--input", WriteInputScript(c.Script)});
    }

    const CommandOutcome outcome = RunHeadless(flags);

    EXPECT_NE(outcome.Code, 0);
    // The report is set to go to standard output, so an empty output means that a failed run
    // printed no part of a report.
    EXPECT_THAT(outcome.Out, IsEmpty());
    EXPECT_THAT(outcome.Err, HasSubstr(c.ExpectedInMessage));
    // Where the field is false nothing is claimed about the store, since such a run may fail
    // before or after making it.
    if (c.LeavesNoStore) {
        EXPECT_FALSE(std::filesystem::exists(At("progress.db")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HeadlessRunnerFailureTest,
    ::testing::Values(
        FailureCase{"MissingInputFile", {"--input", "{folder}/absent.input"}, "", "absent.input", true},
        FailureCase{"InputIsAFolder", {"--input", "{folder}"}, "", "cannot open input script", true},
        FailureCase{"MalformedInputScript", {}, "0.0 down 270 480\n0.5 press\n", "run.input:2:", true},
        FailureCase{"MissingContentFolder", {"--content", "{folder}/no-content"}, "", "no-content", false},
        FailureCase{"UnwritableReport", {"--report", "{folder}/absent/r.json"}, "", "absent/r.json", false},
        FailureCase{"RankBelowOne", {"--rank", "0"}, "", "--rank needs a room rank", true},
        FailureCase{
            "BossNoRoomHolds", {"--boss", "Dragon"}, "", "no boss room holds a boss named 'Dragon'", false},
        FailureCase{"UnwritableAnalytics",
                    {"--store", "{folder}/analytics-folder/progress.db"},
                    "",
                    "analytics-folder/analytics.jsonl",
                    false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.Name; });

TEST_F(HeadlessRunnerTest, AnInputScriptThatPressesStartStartsTheRun) {
    // At level 2 the run waits in the menu, so it can reach the game just through the press at 0.5
    // seconds.
    SetTotalLevel(2);

    const json report =
        ParseReport(RunHeadless({"--seconds", "1", "--input", WriteInputScript("0.5 press Start\n")}));

    EXPECT_EQ(report["state"], "Game");
    EXPECT_EQ(report["analytics"], json::parse(R"([{"event": "game_started", "label": "Level_2"}])"));
}

TEST_F(HeadlessRunnerTest, PressingAControlThatIsNotUpIsReportedAndSkipped) {
    // Three presses, one of which works: Start is not up because a new store begins level 1 at
    // once, Nowhere is no control at all, and PauseButton is there during play. A miss goes to the
    // error text with its line number while the run carries on and still ends with code 0.
    const CommandOutcome outcome =
        RunHeadless({"--seconds", "1", "--input",
                     WriteInputScript("0.1 press Start\n0.2 press Nowhere\n0.3 press PauseButton\n")});

    const json report = ParseReport(outcome);
    EXPECT_THAT(outcome.Err, HasSubstr("run.input:1: no active control named 'Start' to press"));
    EXPECT_THAT(outcome.Err, HasSubstr("run.input:2: no active control named 'Nowhere' to press"));
    EXPECT_THAT(outcome.Err, Not(HasSubstr("'PauseButton'")));
    EXPECT_EQ(report["state"], "Game");
    // Shows that the third press took effect after two misses: the game is paused, though its
    // state is still Game.
    EXPECT_EQ(report["timeScale"], 0.0);
}

TEST_F(HeadlessRunnerTest, AFreshLevelReportsAnEmptyExperienceBarAndNoUpgradesTaken) {
    const json report = ParseReport(RunHeadless({"--seconds", "0.1"}));

    // The report's own bar also says how much experience the next level needs; the entry in the
    // list of levels below leaves that out.
    EXPECT_EQ(report["xp"], json::parse(R"({"level": 0, "value": 0, "need": 5})"));
    EXPECT_EQ(report["upgrades"], json::array());
    ASSERT_EQ(report["levels"].size(), 1u);
    EXPECT_EQ(report["levels"][0]["xp"], json::parse(R"({"level": 0, "value": 0})"));
    EXPECT_EQ(report["levels"][0]["upgrades"], json::array());
}

TEST_F(HeadlessRunnerTest, EveryRunAppendsItsReportsToTheFileBesideTheStore) {
    // The saves folder doesn't exist yet, so the first run has to create it along with the store.
    const std::string store = (Folder() / "saves" / "progress.db").string();
    const std::vector<std::string> args{"--headless", "--store", store, "--seconds", "0.1", "--report", "-"};

    const json first = ParseReport(RunInProcess(args));
    // Level 1 isn't won in 0.1 seconds, so the second run finds the store still at level 1 and
    // sends the same event again. The file then holds two lines while each report holds one.
    const json second = ParseReport(RunInProcess(args));

    EXPECT_EQ(first["analytics"], StartedLevel1);
    EXPECT_EQ(second["analytics"], StartedLevel1) << "a run's report lists the reports of that run only";
    EXPECT_EQ(ReadBytes(Folder() / "saves" / "analytics.jsonl"),
              "{\"event\":\"game_started\",\"label\":\"Level_1\"}\n"
              "{\"event\":\"game_started\",\"label\":\"Level_1\"}\n");
}

// A length asked for, and the frames and simulated time it must give.
struct DurationCase {
    // Kept as text because it is passed to the flag as written and also makes the test's name.
    std::string Seconds;
    int Frames;
    double SimulatedSeconds;
};

void PrintTo(const DurationCase& c, std::ostream* out) {
    *out << c.Seconds;
}

class HeadlessRunnerDurationTest : public HeadlessRunnerTest,
                                   public ::testing::WithParamInterface<DurationCase> {};

TEST_P(HeadlessRunnerDurationTest, RunsWholeFramesUntilTheSecondsHavePassed) {
    const DurationCase& c = GetParam();

    const json report = ParseReport(RunHeadless({"--seconds", c.Seconds}));

    EXPECT_EQ(report["frames"], c.Frames);
    // Allows for rounding, since 0.025 has no exact binary form and summing it frame by frame can
    // drift a little.
    EXPECT_NEAR(report["seconds"].get<double>(), c.SimulatedSeconds, 1e-9);
}

// A part of a frame counts as a whole one: 0.99 seconds is 39.6 frames, so 40 run and 1.0 second
// passes. 0.3 seconds is exactly 12 frames, where a rounding slip would show up as a thirteenth,
// and 0 seconds runs no frame at all.
INSTANTIATE_TEST_SUITE_P(Durations, HeadlessRunnerDurationTest,
                         ::testing::Values(DurationCase{"0", 0, 0.0}, DurationCase{"0.025", 1, 0.025},
                                           DurationCase{"0.3", 12, 0.3}, DurationCase{"0.99", 40, 1.0},
                                           DurationCase{"2.5", 100, 2.5}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) {
                             // GoogleTest names can't hold a dot, so 0.025 becomes Seconds_0_025.
                             std::string name = "Seconds_" + info.param.Seconds;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(HeadlessRunnerTest, ContentComesFromTheContentFolderGiven) {
    // The scene's own level field sets where a new store starts: 3 gives a LevelUI of 3 and a
    // TotalLevel of 4, just as the game's content gives 0 and 1. Beyond level 1 the run waits in
    // the menu, so the state changes with it.
    const ContentVariant levelThree(
        [](json& scene) { ContentVariant::RootComponent(scene, "Level", "LevelManager")["_level"] = 3; });

    const json report =
        ParseReport(RunHeadless({"--seconds", "0.1", "--content", levelThree.Folder().string()}));

    EXPECT_EQ(report["state"], "Menu");
    EXPECT_EQ(report["TotalLevel"], 4);
    EXPECT_EQ(report["LevelUI"], 3);
}

// A player's round of shopping, by input script on a store set up with the store command: in the
// menu a gun bought and equipped and a bio row, then in the level a shop stall the player starts
// on, one more upgrade offer from its panel, a card from the offer, the panel closed and a walk
// off the stall's pad.
TEST_F(HeadlessRunnerTest, AScriptedRoundOfShoppingChangesTheStoreAsAPlayerExpects) {
    // The shop room stands so that its stall's pad lies under the player's start.
    const ContentVariant shopAtStart([](json& scene) {
        // Adds one more object, made from the shop room's template, to the scene. The variant
        // works on a copy, so the game's content isn't touched.
        scene["objects"].push_back(json::parse(
            R"({"name": "StartShop", "position": [3.6, 0, -2.9],
                "components": [{"type": "TemplateInstance", "_template": "RoomShop"}]})"));
    });
    // Enough for the gun and an upgrade offer of 10, with 30 to spare.
    const std::string cash = std::to_string(GigagunPrice() + 40.0f);
    // The first pair spells out its type so that the list's element type can be deduced; the other
    // two then convert to it. Level 3 is there to make the run begin in the menu, where the gun
    // and bio purchases are made.
    for (const std::vector<std::string>& set :
         {std::vector<std::string>{"TotalLevel", "3"}, {"player_cash", cash}, {"player_bio", "10"}}) {
        const CommandOutcome outcome =
            RunInProcess({"store", "set", set[0], set[1], "--store", At("progress.db").string()});
        ASSERT_EQ(outcome.Code, 0) << outcome.Err;
    }
    // The two presses of the same control differ: the first buys the gun and the second equips it.
    // BuyDamage costs 4 of the 10 bio, and Start leaves the menu. The waits of about two seconds
    // before each later press leave time for the panel or the cards to come up, as a press on a
    // control that isn't up is skipped. The drag then goes from 480 down to 330, the opposite way
    // to the drags that walk ahead in the tests below.
    const std::string script = WriteInputScript("0.1 press GunGigagun\n"
                                                "0.2 press GunGigagun\n"
                                                "0.3 press BuyDamage\n"
                                                "0.4 press Start\n"
                                                "2.5 press ShopUpgrade\n"
                                                "4.5 press Card0\n"
                                                "6.5 press ShopClose\n"
                                                "6.6 down 270 480\n"
                                                "6.7 move 270 330\n"
                                                "7.6 up\n");

    const json report = ParseReport(
        RunHeadless({"--seconds", "8", "--input", script, "--content", shopAtStart.Folder().string()}));

    json expectedShops = json::parse(R"([
        {"level": 3, "shop": "guns", "item": "Gigagun"},
        {"level": 3, "shop": "bio", "item": "damage", "price": 4.0, "value": 2.0},
        {"level": 3, "shop": "level", "item": "upgrade offer", "price": 10.0}])");
    // Filled in afterwards because the price comes from the content and can't stand in the
    // literal.
    expectedShops[0]["price"] = GigagunPrice();
    // Comparing the whole array checks the order of the purchases and that nothing else was
    // bought.
    EXPECT_EQ(report["shops"], expectedShops);
    EXPECT_EQ(report["upgrades"].size(), 1u) << "the offer bought gave one card";
    EXPECT_EQ(report["player"]["gunTitle"], "Gigagun") << "the level starts with the gun equipped";
    EXPECT_EQ(report["state"], "Game");
    EXPECT_EQ(report["timeScale"], 1.0) << "closing the panel resumes the game";

    const CommandOutcome listed = RunInProcess({"store", "list", "--store", At("progress.db").string()});
    ASSERT_EQ(listed.Code, 0) << listed.Err;
    // Cash began at the gun's price plus 40; less the gun and the offer's 10, it leaves 30. Bio
    // goes from 10 to 6. The Gigagun is number 5 and its inventory state 2 means in use. The line
    // break added below keeps "30" from matching an amount such as 300.
    for (const char* line : {"player_cash\tfloat\t30", "player_bio\tfloat\t6", "damage\tfloat\t2",
                             "player_weapon_equip\tint\t5", "player_weapon_inventory_5\tint\t2"}) {
        EXPECT_THAT(listed.Out, HasSubstr(std::string(line) + "\n")) << listed.Out;
    }
}

TEST_F(HeadlessRunnerTest, TheSameStoreSeedAndInputGiveTheSameReport) {
    const std::string script = WriteInputScript("0.0 down 270 480\n0.4 move 300 600\n0.8 up\n");
    // Each run gets a new store of its own. A run writes to its store, so sharing one would give
    // the second run a different start and the comparison would mean nothing.
    auto run = [&](const std::string& store) {
        return RunInProcess({"--headless", "--store", At(store).string(), "--seed", "7", "--seconds", "2",
                             "--input", script, "--report", "-"});
    };

    const CommandOutcome first = run("first.db");
    const CommandOutcome second = run("second.db");

    ASSERT_EQ(first.Code, 0) << first.Err;
    // Compares the whole text, so each number in the report has to repeat, not just the outcome.
    EXPECT_EQ(first.Out, second.Out);
}

TEST_F(HeadlessRunnerTest, TheAutopilotWinsLevelOneAndItsRecordingReplaysTheRunExactly) {
    // A level of one room between two forks: the first fork, the invasion, the finish.
    const ContentVariant shortLevel = LevelsOfRooms(1);
    // The replay must use the same changed content as the recorded run, and the same seed, or the
    // recorded drags would meet other rooms.
    const std::string content = shortLevel.Folder().string();
    const std::string played = At("played.input").string();
    const std::string replayed = At("replayed.input").string();
    const CommandOutcome autopilot =
        RunInProcess({"--headless", "--store", At("autopilot.db").string(), "--seed", "2", "--autoplay",
                      "--record", played, "--report", "-", "--content", content});
    const json report = ParseReport(autopilot);
    EXPECT_EQ(report["state"], "Win");
    EXPECT_EQ(report["TotalLevel"], 2);
    // The finish event already carries the next level's label: the level count has gone up to 2 by
    // the time it is sent.
    EXPECT_EQ(report["analytics"], json::parse(R"([{"event": "game_started", "label": "Level_1"},
        {"event": "game_finished", "label": "Level_2", "completed": true, "score": 1.0}])"));
    // From a fresh store, the cash and bio in it are what the pickups that arrived credited.
    const json& types = report["pickups"]["types"];
    // A type that was not picked up has no entry in the report, so it counts as 0.
    auto arrived = [&](const char* type) {
        return types.contains(type) ? types[type]["collectedValue"] : json(0.0);
    };
    EXPECT_GT(report["pickups"]["collected"], 0);
    EXPECT_EQ(report["cash"], arrived("Cash"));
    EXPECT_EQ(report["bio"], arrived("Bio"));
    // The default covers a store without the key, which is how a run that earned no cash could
    // leave it.
    EXPECT_EQ(report["store"].value("player_cash", 0.0), report["cash"]);

    // The script replays the run with no autopilot, and recording the replay writes the script again.
    const CommandOutcome replay =
        RunInProcess({"--headless", "--store", At("replay.db").string(), "--seed", "2", "--seconds", "1200",
                      "--input", played, "--record", replayed, "--report", "-", "--content", content});
    // The replay asked for 1200 seconds by hand because the autopilot's longer default doesn't
    // apply to it; at the ordinary 60 a longer win would be cut off.
    ASSERT_EQ(replay.Code, 0) << replay.Err;
    // A press that finds no control is reported here, so an empty text shows that each recorded
    // press met its control again.
    EXPECT_THAT(replay.Err, IsEmpty());
    EXPECT_EQ(replay.Out, autopilot.Out);
    // The recorder writes the input that was played, whoever gave it, so a second recording that
    // differs would mean that the format loses something, such as the exact time of a drag.
    EXPECT_EQ(ReadBytes(At("replayed.input")), ReadBytes(At("played.input")));
}

TEST_F(HeadlessRunnerTest, TheFightCountsTheRoomsTheLevelHasClearedAway) {
    // Two rooms: entering the second clears the first away.
    const ContentVariant twoRooms = LevelsOfRooms(2);

    const json report = ParseReport(RunHeadless(
        {"--seed", "2", "--autoplay", "--seconds", "1200", "--content", twoRooms.Folder().string()}));

    // ASSERT, because the count of rooms below holds just for a level played to its end.
    ASSERT_EQ(report["state"], "Win");
    const json& enemies = report["enemies"];
    EXPECT_EQ(enemies["roomsDone"], 2) << "both rooms of the won level";
    // Adds up the kills of each kind to compare them with the total. If the first room's enemies
    // were dropped from one of the two counts when that room was cleared away, the sums would
    // differ.
    int killed = 0;
    for (const auto& [kind, fight] : enemies["kinds"].items()) {
        killed += fight["killed"].get<int>();
    }
    EXPECT_EQ(enemies["killed"], killed);
    EXPECT_GT(killed, 0);
}

TEST_F(HeadlessRunnerTest, ARunOfSeveralLevelsHasTheSecondsOfEveryLevel) {
    const json report = ParseReport(RunHeadless({"--seconds", "1", "--levels", "2"}));

    // The seconds are given per level and add up: 2 levels of 1 second are 2 seconds, or 80
    // frames.
    EXPECT_EQ(report["frames"], 80);
    // Level 1 didn't end, so the second level never began and has no entry; its unused second went
    // to the first.
    ASSERT_EQ(report["levels"].size(), 1u) << report["levels"];
    const json& level = report["levels"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["result"], nullptr) << "the level ran out of time";
    EXPECT_EQ(level["seconds"], 2.0);
    EXPECT_EQ(level["damageTaken"], 0.0);
}

TEST_F(HeadlessRunnerTest, ALevelCountsTheRoomsEnteredByKindAndShowsTheHudRowItEndsWith) {
    // Walking straight ahead stands in the first fork's one open door until it is chosen, then goes
    // on through the docked tunnel into the "invasion" room.
    const std::string script = WriteInputScript("0.0 down 270 300\n0.05 move 270 450\n");

    const json report = ParseReport(RunHeadless({"--seconds", "10", "--input", script}));

    // ASSERT, because the room counts below make sense just if the walk got that far. The script
    // never lifts the finger, so the player keeps walking until the run ends.
    ASSERT_EQ(report["level"]["current"], 2) << "the walk has entered the first room";
    ASSERT_EQ(report["levels"].size(), 1u);
    const json& level = report["levels"][0];
    // Forks aren't counted as rooms: the walk passed one and entered one room, and just the room
    // is listed.
    EXPECT_EQ(level["rooms"], json::parse(R"({"invasion": 1})"));
    EXPECT_EQ(level["chain"], report["level"]["blocks"]);
    // Entry 0 is the fork the player has left, so the room entered is entry 1.
    EXPECT_EQ(level["chain"][1], "current");
    EXPECT_EQ(level["damageTaken"], report["enemies"]["damageTaken"]);
}

// The game's content with the finish of every fork shown, a few steps ahead of the player's start:
// walking straight on wins a level in well under a second.
class NearFinish {
public:
    // Edits the fork's template after the copy of the content has been made. The field lookups use
    // at, which throws on a missing name, so a template of another shape stops the test at once.
    // The whole template is then written back over the copy.
    NearFinish() {
        const std::filesystem::path fork = _content.Folder() / "templates" / "Fork.json";
        json forkTemplate = json::parse(ReadBytes(fork));
        for (json& child : forkTemplate.at("children")) {
            if (child.at("name") == "Finish") {
                child["active"] = true;
            }
        }
        WriteBytes(fork, forkTemplate.dump(2));
    }

    std::string Folder() const { return _content.Folder().string(); }

private:
    // Changes nothing in the scene and is there for its private copy of the content. Members are
    // built before the constructor's body runs, so the copy exists when the body edits a file in
    // it.
    const ContentVariant _content{[](json&) {}};
};

// Each level in turn, one second apart: the press that starts it (none on the first level, which
// starts with the run), a drag that walks the player ahead to the finish, and the end screen's
// button once the level's end screen is up.
std::string WalkToTheFinishEachLevel(int levels) {
    // Level 0 writes a drag at 0.0 and 0.05, a release at 0.8 and BackToMenu at 0.9; level 1
    // writes Start at 1.0 and then the same steps at 1.0, 1.05, 1.8 and 1.9. Start has to be
    // written before the drag of the same instant, so that the level has begun when the finger
    // goes down.
    std::string script;
    for (int level = 0; level < levels; ++level) {
        const std::string at = std::to_string(level);
        if (level > 0) {
            script += at + ".0 press Start\n";
        }
        script += at + ".0 down 270 300\n" + at + ".05 move 270 450\n" + at + ".8 up\n" + at +
                  ".9 press BackToMenu\n";
    }
    return script;
}

// How many levels to ask for and the level the store must then be at, which is one more, since
// winning a level moves the store on to the next.
struct LevelsCase {
    int Levels;
    int TotalLevelAfter;
};

void PrintTo(const LevelsCase& c, std::ostream* out) {
    *out << c.Levels << " levels";
}

class HeadlessRunnerLevelsTest : public HeadlessRunnerTest,
                                 public ::testing::WithParamInterface<LevelsCase> {};

TEST_P(HeadlessRunnerLevelsTest, AWonLevelGoesOnThroughTheEndScreenAndTheMenuToTheNext) {
    const LevelsCase& c = GetParam();
    const NearFinish content;
    // The script would play one level more than the run asks for.
    const std::string script = WriteInputScript(WalkToTheFinishEachLevel(c.Levels + 1));

    // Two seconds per level is more than the walk takes, so time running out doesn't end a level
    // here.
    const json report = ParseReport(RunHeadless({"--levels", std::to_string(c.Levels), "--content",
                                                 content.Folder(), "--input", script, "--seconds", "2"}));

    EXPECT_EQ(report["state"], "Win");
    EXPECT_EQ(report["TotalLevel"], c.TotalLevelAfter);
    // The script goes on for one more level, so a run that failed to stop after the last one would
    // show an extra entry or another level count.
    ASSERT_EQ(report["levels"].size(), static_cast<std::size_t>(c.Levels)) << report["levels"];
    for (int index = 0; index < c.Levels; ++index) {
        const json& level = report["levels"][index];
        EXPECT_EQ(level["level"], index + 1);
        EXPECT_EQ(level["result"], "Win");
        // Every level from its start (with the run, or at its Start press) to its end screen
        // takes the same walk.
        EXPECT_NEAR(level["seconds"].get<double>(), 0.7, 1e-9);
        // The finish stands in the first fork, so a level is won before any room is entered.
        EXPECT_EQ(level["rooms"], json::object());
        EXPECT_EQ(level["chain"].front(), "fork");
        EXPECT_EQ(level["damageTaken"], 0.0);
    }
    // Earlier levels take a full second each, menu and end screen included, and the last stops at
    // its win: three levels give 2 + 0.7 = 2.7 seconds.
    EXPECT_NEAR(report["seconds"].get<double>(), c.Levels - 1 + 0.7, 1e-9)
        << "the run stops at the last level's end screen";
}

INSTANTIATE_TEST_SUITE_P(Levels, HeadlessRunnerLevelsTest,
                         ::testing::Values(LevelsCase{1, 2}, LevelsCase{2, 3}, LevelsCase{3, 4}),
                         [](const ::testing::TestParamInfo<LevelsCase>& info) {
                             // Names must be plain, so this can't reuse the printed form above,
                             // which has a space in it.
                             return "Levels_" + std::to_string(info.param.Levels);
                         });

TEST_F(HeadlessRunnerTest, TheAutopilotPlaysLevelsOneToThreeInOneRun) {
    // Levels of one room between two forks, so that the run follows the chain of levels rather than
    // the balance of the fights.
    const ContentVariant shortLevels = LevelsOfRooms(1);

    // No seconds are given, so the autopilot's default of 1200 applies. Three wins from a new
    // store leave it at level 4.
    const json report = ParseReport(RunHeadless(
        {"--autoplay", "--levels", "3", "--seed", "1", "--content", shortLevels.Folder().string()}));

    EXPECT_EQ(report["state"], "Win");
    EXPECT_EQ(report["TotalLevel"], 4);
    ASSERT_EQ(report["levels"].size(), 3u) << report["levels"];
    for (int index = 0; index < 3; ++index) {
        const json& level = report["levels"][index];
        EXPECT_EQ(level["level"], index + 1);
        EXPECT_EQ(level["result"], "Win");
        // Every room of the chain entered and done: forks and complete rooms in turn.
        const json& chain = level["chain"];
        // An empty chain would let the checks below pass without testing anything: 0 rooms would
        // equal 0 / 2 and the loop would not run.
        ASSERT_FALSE(chain.empty());
        int rooms = 0;
        for (const auto& [title, count] : level["rooms"].items()) {
            rooms += count.get<int>();
        }
        // A chain begins and ends with a fork, so its length is odd and the division rounds down
        // to the number of rooms: fork, room, fork is 3 blocks and 1 room.
        EXPECT_EQ(rooms, static_cast<int>(chain.size() / 2)) << level;
        for (std::size_t block = 0; block < chain.size(); ++block) {
            EXPECT_EQ(chain[block], block % 2 == 0 ? "fork" : "complete")
                << "level " << index + 1 << " block " << block;
        }
        // Each level adds to the store the cash its arrived pickups credited.
        const json& cash = level["pickups"]["types"]["Cash"];
        // A level's cash is the running total in the store at its end, not what it earned, so the
        // total of the level before is taken off. The first level starts from an empty store.
        const double before = index == 0 ? 0.0 : report["levels"][index - 1]["cash"].get<double>();
        EXPECT_GT(cash["collected"], 0) << level;
        // Subtracting two totals can round in the last digits, so this allows a few units of error
        // where an exact comparison might fail.
        EXPECT_DOUBLE_EQ(level["cash"].get<double>() - before, cash["collectedValue"].get<double>()) << level;
    }
    EXPECT_EQ(report["cash"], report["levels"][2]["cash"]);
}

// The enemies' test arena, where the player stands still and every enemy kind hits it.
class HeadlessArenaTest : public HeadlessRunnerTest {
protected:
    // Runs the arena for up to 30 seconds a level and returns the parsed report. Without a variant
    // the game's own content is used. The variant is borrowed for the call, and its folder has to
    // exist until the run is over.
    json RunArena(const std::vector<std::string>& flags, const ContentVariant* variant = nullptr) const {
        std::vector<std::string> all{"--scene", "Arena", "--seconds", "30"};
        if (variant) {
            all.insert(all.end(), {"--content", variant->Folder().string()});
        }
        // The test's flags come last, after the scene and the length.
        all.insert(all.end(), flags.begin(), flags.end());
        return ParseReport(RunHeadless(all));
    }
};

TEST_F(HeadlessArenaTest, TheDamageTakenInALevelIsWhatTheEnemiesDealtThePlayer) {
    const json report = RunArena({});

    ASSERT_EQ(report["levels"].size(), 1u);
    // Without this check, two counts that both stayed at 0 would pass the comparison below.
    EXPECT_GT(report["enemies"]["damageTaken"].get<double>(), 0.0);
    EXPECT_EQ(report["levels"][0]["damageTaken"], report["enemies"]["damageTaken"]);
    EXPECT_EQ(report["levels"][0]["rooms"], json::object()) << "the arena has no level chain";
    EXPECT_EQ(report["levels"][0]["chain"], json::array());
}

TEST_F(HeadlessArenaTest, TheGunFlagArmsThePlayerAndTheReportCountsThatGunsHitsAndKills) {
    const json report = RunArena({"--gun", "5", "--autoplay"});

    const json& player = report["player"];
    EXPECT_EQ(player["gun"], 5);
    EXPECT_EQ(player["gunTitle"], "Gigagun");
    const json& guns = report["enemies"]["guns"];
    // No other gun may appear in the tally, not even the one the player would have without the
    // flag.
    ASSERT_EQ(guns.size(), 1u) << guns;
    const json& gigagun = guns["Gigagun"];
    EXPECT_GT(gigagun["kills"].get<int>(), 0);
    // More hits than kills shows that the two are counted apart, as some enemies take more than
    // one hit.
    EXPECT_GT(gigagun["hits"].get<int>(), gigagun["kills"].get<int>());
    // The total covers all kills, so a single gun's count can equal it but not pass it.
    EXPECT_LE(gigagun["kills"].get<int>(), report["enemies"]["killed"].get<int>());
    // The gun in use is marked as the weapon system marks every gun it carries; the saved
    // equipped gun stays as it was.
    EXPECT_EQ(report["store"]["player_weapon_inventory_5"], 2);
    // The usual starting gun is number 0, marked as in use in a plain run; --gun replaces it
    // before that happens, and the choice is not saved as the equipped gun.
    EXPECT_FALSE(report["store"].contains("player_weapon_inventory_0")) << report["store"];
    EXPECT_FALSE(report["store"].contains("player_weapon_equip")) << report["store"];
}

TEST_F(HeadlessArenaTest, EachGunKillsTheArenaAndTheReportShowsItsOwnEffect) {
    struct Case {
        const char* Gun;
        const char* Title;
        // Checks what is special to the gun, on its own part of the report.
        std::function<void(const json& tally)> Effect;
    };
    // The Teslagun must hit further enemies through its chain. The Lasergun must take more hits
    // than kills and, without any upgrade, give back no health, so a life-steal effect that was
    // always on would fail here.
    const Case cases[] = {
        {"2", "Teslagun",
         [](const json& tally) {
             EXPECT_GT(tally["chainHits"].get<int>(), 0) << "bolts chain between enemies";
         }},
        {"4", "Lasergun",
         [](const json& tally) {
             EXPECT_GT(tally["hits"].get<int>(), tally["kills"].get<int>());
             EXPECT_EQ(tally["lifeStolen"].get<double>(), 0.0) << "without its card the beam gives no health back";
             EXPECT_EQ(tally["healthRestored"].get<double>(), 0.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        const json report = RunArena({"--gun", c.Gun, "--autoplay"});

        EXPECT_EQ(report["player"]["gunTitle"], c.Title);
        // The arena has to be emptied within its 30 seconds, so a gun that does too little damage
        // fails here.
        EXPECT_EQ(report["enemies"]["alive"], 0);
        const json& tally = report["enemies"]["guns"][c.Title];
        // Just one gun was fired, so its kills must account for all of them.
        EXPECT_EQ(tally["kills"], report["enemies"]["killed"]);
        c.Effect(tally);
    }
}

TEST_F(HeadlessArenaTest, AGunWithoutARecordIsAnErrorNamingIt) {
    // 77 is a valid whole number, so it passes the parsing and fails when the content has no such
    // gun. That makes the code 1 and not 2, and the message lists the guns there are, beginning
    // with number 0.
    const CommandOutcome outcome = RunHeadless({"--scene", "Arena", "--gun", "77"});

    EXPECT_EQ(outcome.Code, 1);
    EXPECT_THAT(outcome.Err, HasSubstr("--gun 77: no WeaponData record"));
    EXPECT_THAT(outcome.Err, HasSubstr("0 (Blastgun)"));
    EXPECT_THAT(outcome.Out, IsEmpty());
}

TEST_F(HeadlessArenaTest, ALostLevelEndsARunOfSeveralLevels) {
    // With a single hit point the first hit ends the level. The variant changes the Arena scene,
    // named here because that is the one the run loads.
    const ContentVariant frail(
        [](json& scene) { ContentVariant::RootComponent(scene, "Player", "PlayerController")["_hp"] = 1; },
        "Arena");

    const json report = RunArena({"--levels", "3"}, &frail);

    EXPECT_EQ(report["state"], "Lose");
    // Three levels of 30 seconds would allow 90, so ending under 30 shows that the loss stopped
    // the run and that it neither waited nor tried again.
    EXPECT_LT(report["seconds"].get<double>(), 30.0);
    ASSERT_EQ(report["levels"].size(), 1u) << report["levels"];
    const json& level = report["levels"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["result"], "Lose");
    // Nothing was simulated after the loss, so the level and the run last equally long.
    EXPECT_EQ(level["seconds"], report["seconds"]);
    // Equal to the one hit point the player had.
    EXPECT_EQ(level["damageTaken"], 1.0);
    EXPECT_EQ(level["cause"], "Grunt") << "the melee grunt comes first";
}

TEST_F(HeadlessRunnerTest, TheAutopilotKillsTheSummonerOfTheBossSceneAndItsRoomIsDone) {
    // --rank sets the room rank and --boss picks which boss stands in the room. The autopilot has
    // 150 seconds for the fight, in place of its longer default.
    const json report = ParseReport(RunHeadless(
        {"--scene", "Boss", "--boss", "Summoner", "--rank", "1", "--autoplay", "--seconds", "150"}));

    const json& boss = report["boss"];
    EXPECT_EQ(boss["variant"], "Summoner");
    EXPECT_EQ(boss["name"], "Summoner");
    EXPECT_EQ(boss["rank"], 1);
    EXPECT_EQ(boss["dead"], true) << boss;
    EXPECT_EQ(boss["active"], false);
    EXPECT_EQ(boss["roomDone"], true);
    // Damage is put down to whoever dealt it, so the hits of the enemies it called do not count as
    // the boss's own.
    EXPECT_EQ(boss["damageToPlayer"], 0.0) << "the summoner's enemies hurt the player, not the summoner";
    EXPECT_GT(boss["fightSeconds"].get<double>(), 0.0);
    EXPECT_EQ(report["enemies"]["alive"], 0);
    // The boss counts among the killed enemies as a kind of its own, so a total above 1 in the
    // next check has to include others.
    EXPECT_EQ(report["enemies"]["kinds"]["Boss"]["killed"], 1);
    EXPECT_GT(report["enemies"]["killed"].get<int>(), 1) << "the enemies it called";
}

} // namespace
} // namespace roomfall
