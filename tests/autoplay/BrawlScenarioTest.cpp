#include "app/CommandOutcome.h"
#include "platform/store/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using nlohmann::json;

// Headless runs of the brawl scene: four runners, a grunt and a brute come at the player down
// the arena, the runners first and fast, the brute slowly behind them.
class BrawlScenarioTest : public ::testing::Test {
protected:
    json RunBrawl(const std::vector<std::string>& flags) const {
        std::vector<std::string> all{"--headless",
                                     "--scene",
                                     "Brawl",
                                     "--seconds",
                                     "60",
                                     "--store",
                                     (_folder.Path() / "progress.db").string(),
                                     "--report",
                                     "-"};
        all.insert(all.end(), flags.begin(), flags.end());
        const CommandOutcome outcome = RunInProcess(all);
        EXPECT_EQ(outcome.Code, 0) << outcome.Err;
        return json::parse(outcome.Out);
    }

private:
    TemporaryFolder _folder;
};

// Standing still, the player faces and shoots down the runners as they come, but the brute
// walks up and beats it.
TEST_F(BrawlScenarioTest, TheBruteBeatsAPlayerWhoStandsStill) {
    const json report = RunBrawl({});

    EXPECT_EQ(report["state"], "Lose");
    EXPECT_EQ(report["enemies"]["kinds"]["Runner"]["killed"], 4);
    EXPECT_GT(report["enemies"]["kinds"]["Brute"]["damageTaken"].get<double>(), 50.0);
}

// The Gigagun leaves the character slower than a runner, so it cannot simply outrun them.
TEST_F(BrawlScenarioTest, TheAutopilotClearsTheBrawlWithoutMeetingTheBrutesBlow) {
    for (const char* gun : {"0", "5"}) {
        SCOPED_TRACE(std::string("gun ") + gun);
        const json report = RunBrawl({"--autoplay", "--gun", gun});

        const json& enemies = report["enemies"];
        EXPECT_EQ(enemies["alive"], 0);
        EXPECT_EQ(enemies["roomsDone"], 1);
        EXPECT_EQ(enemies["kinds"]["Brute"]["killed"], 1);
        EXPECT_EQ(enemies["kinds"]["Brute"]["damageTaken"], 0.0);
        EXPECT_EQ(enemies["kinds"]["Runner"]["killed"], 4);
        EXPECT_LT(enemies["kinds"]["Runner"]["damageTaken"].get<double>(), 15.0);
        EXPECT_GT(report["player"]["health"].get<double>(), 80.0);
    }
}

} // namespace
} // namespace roomfall
