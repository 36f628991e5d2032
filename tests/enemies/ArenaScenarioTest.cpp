#include "app/CommandOutcome.h"
#include "platform/store/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace roomfall {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Headless runs of the enemies' test arena: the player stands still in the middle, facing the
// four enemy kinds (a melee grunt, a straight shooter, an arcing lobber and a bomber) as they come
// at it down the arena.
class ArenaScenarioTest : public ::testing::Test {
protected:
    json RunArena(double seconds) const {
        const CommandOutcome outcome = RunInProcess({"--headless", "--scene", "Arena", "--store",
                                                     (_folder.Path() / "progress.db").string(), "--seconds",
                                                     std::to_string(seconds), "--report", "-"});
        EXPECT_EQ(outcome.Code, 0) << outcome.Err;
        return json::parse(outcome.Out);
    }

private:
    TemporaryFolder _folder;
};

TEST_F(ArenaScenarioTest, EveryKindReachesTheStillPlayerAndHurtsItAndThePlayerKillsThemAll) {
    const json report = RunArena(30.0);

    EXPECT_EQ(report["state"], "Game");
    const json& enemies = report["enemies"];
    for (const char* kind : {"Grunt", "Shooter", "Lobber", "Bomber"}) {
        ASSERT_TRUE(enemies["kinds"].contains(kind)) << kind;
        EXPECT_GT(enemies["kinds"][kind]["damageTaken"].get<double>(), 0.0) << kind;
        EXPECT_EQ(enemies["kinds"][kind]["killed"], 1) << kind;
    }
    // The player turns toward each kind in turn and its gun hits them all, though the bomber
    // still reaches it and blows up.
    for (const char* kind : {"Grunt", "Shooter", "Lobber", "Bomber"}) {
        EXPECT_GT(enemies["kinds"][kind]["damageDealt"].get<double>(), 0.0) << kind;
    }
    EXPECT_EQ(enemies["alive"], 0);
    EXPECT_EQ(enemies["killed"], 4);
    EXPECT_EQ(enemies["roomsDone"], 1);
    const json& player = report["player"];
    EXPECT_EQ(player["dead"], false);
    EXPECT_DOUBLE_EQ(player["health"].get<double>(), 100.0 - enemies["damageTaken"].get<double>());
}

TEST_F(ArenaScenarioTest, TheRoomIsNotDoneWhileEnemiesLive) {
    const json report = RunArena(8.0);

    EXPECT_GT(report["enemies"]["alive"].get<int>(), 0);
    EXPECT_EQ(report["enemies"]["roomsDone"], 0);
}

TEST(ArenaScenario, AnUnknownSceneIsAContentErrorNamingIt) {
    TemporaryFolder folder;
    const CommandOutcome outcome = RunInProcess({"--headless", "--scene", "Nowhere", "--store",
                                                 (folder.Path() / "progress.db").string(), "--seconds", "1"});

    EXPECT_EQ(outcome.Code, 1);
    EXPECT_THAT(outcome.Err, HasSubstr("'Nowhere'"));
}

} // namespace
} // namespace roomfall
