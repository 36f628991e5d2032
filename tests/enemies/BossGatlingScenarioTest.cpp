#include "app/CommandOutcome.h"
#include "platform/store/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace roomfall {
namespace {

using nlohmann::json;

// Headless autopilot runs of the boss scene with the gatling turret woken: the player, with the
// starting gun, walks into the boss room and the fight starts at once.
class BossGatlingScenarioTest : public ::testing::TestWithParam<int> {
protected:
    json RunFight(int rank) const {
        const CommandOutcome outcome =
            RunInProcess({"--headless", "--scene", "Boss", "--boss", "Gatling", "--rank",
                          std::to_string(rank), "--autoplay", "--seconds", "90", "--store",
                          (_folder.Path() / "progress.db").string(), "--report", "-"});
        EXPECT_EQ(outcome.Code, 0) << outcome.Err;
        return json::parse(outcome.Out);
    }

private:
    TemporaryFolder _folder;
};

TEST_P(BossGatlingScenarioTest, TheAutopilotOutlastsTheMagazinesAndKillsTheTurret) {
    const json report = RunFight(GetParam());

    const json& boss = report["boss"];
    EXPECT_EQ(boss["variant"], "Gatling");
    EXPECT_EQ(boss["rank"], GetParam());
    EXPECT_EQ(boss["dead"], true) << boss;
    EXPECT_EQ(boss["roomDone"], true);
    EXPECT_EQ(report["state"], "Game") << "the player is alive";
    EXPECT_GT(report["player"]["health"].get<double>(), 0.0);
    // Some 20 seconds to a minute of the starting gun against 500 to 700 health.
    EXPECT_GT(boss["fightSeconds"].get<double>(), 20.0);
    EXPECT_LT(boss["fightSeconds"].get<double>(), 60.0);
    EXPECT_EQ(report["enemies"]["kinds"]["Boss"]["killed"], 1);
}

INSTANTIATE_TEST_SUITE_P(Ranks, BossGatlingScenarioTest, ::testing::Values(1, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Rank" + std::to_string(info.param);
                         });

} // namespace
} // namespace roomfall
