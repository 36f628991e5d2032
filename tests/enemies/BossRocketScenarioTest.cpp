#include "app/CommandOutcome.h"
#include "platform/store/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using nlohmann::json;

// Headless runs of the boss test scene with the rocket boss at rank 1: the player, with the
// starting gun and a fresh store, stands inside the boss room near its entrance as the fight
// starts.
class BossRocketScenarioTest : public ::testing::Test {
protected:
    json Run(std::vector<std::string> extra) const {
        std::vector<std::string> arguments{"--headless",
                                           "--scene",
                                           "Boss",
                                           "--boss",
                                           "Rocket",
                                           "--rank",
                                           "1",
                                           "--seed",
                                           "2",
                                           "--store",
                                           (_folder.Path() / "progress.db").string(),
                                           "--report",
                                           "-"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const CommandOutcome outcome = RunInProcess(arguments);
        EXPECT_EQ(outcome.Code, 0) << outcome.Err;
        return json::parse(outcome.Out);
    }

private:
    TemporaryFolder _folder;
};

TEST_F(BossRocketScenarioTest, APlayerWhoStandsStillIsKilledByTheMissilesWhileTheAutopilotDodgesAndWins) {
    const json still = Run({"--seconds", "60"});
    EXPECT_EQ(still["state"], "Lose");
    EXPECT_EQ(still["boss"]["dead"], false);
    EXPECT_GE(still["boss"]["damageToPlayer"].get<double>(), 100.0);

    const json autopilot = Run({"--autoplay", "--seconds", "120"});
    const json& boss = autopilot["boss"];
    EXPECT_EQ(boss["variant"], "Rocket");
    EXPECT_EQ(boss["dead"], true) << boss;
    EXPECT_EQ(boss["roomDone"], true);
    EXPECT_LT(boss["fightSeconds"].get<double>(), 60.0);
    // The boss is the room's only danger: what it dealt is all the health the player lost.
    EXPECT_LT(boss["damageToPlayer"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(100.0 - autopilot["player"]["health"].get<double>(),
                     boss["damageToPlayer"].get<double>());
}

} // namespace
} // namespace roomfall
