#include "app/CommandOutcome.h"
#include "platform/store/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using nlohmann::json;

// Thirty seconds of the enemies' arena, the player standing still with the gun of `gun`, on a
// copy of the content whose template `name` has its first component's `field` set to `value`.
json RunArena(int gun, const std::string& name, const std::string& field, double value) {
    const TemporaryFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    std::filesystem::copy(ROOMFALL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / "templates" / (name + ".json");
    json edited = json::parse(ReadBytes(file));
    edited["components"][0][field] = value;
    WriteBytes(file, edited.dump());

    const CommandOutcome run = RunInProcess({"--headless", "--content", content.string(), "--scene", "Arena",
                                             "--gun", std::to_string(gun), "--seconds", "30", "--store",
                                             (folder.Path() / "progress.db").string(), "--report", "-"});
    EXPECT_EQ(run.Code, 0) << run.Err;
    return json::parse(run.Out);
}

TEST(WeaponsReportTest, TheFlamesShieldSparesThePlayerWhatTheReportSays) {
    // Every enemy reaches the player standing still; 30 % of what hits it while the flame burns
    // is spared.
    const json report = RunArena(3, "Flamegun", "_reduceDamage", 30.0);

    const double prevented = report["weapons"]["flame"]["damagePrevented"].get<double>();
    const double dealt = report["enemies"]["damageTaken"].get<double>();
    EXPECT_GT(prevented, 0.0);
    EXPECT_LE(prevented, 0.3 * dealt + 1e-4);
    EXPECT_NEAR(100.0 - report["player"]["health"].get<double>(), dealt - prevented, 1e-4);
    EXPECT_EQ(report["weapons"]["rocket"], nullptr) << "no rocket gun in hand";
}

TEST(WeaponsReportTest, OneRocketsBlastCanHitSeveralEnemies) {
    // A blast as wide as the arena's approach catches the enemies that come at the player together.
    const json report = RunArena(6, "RocketBlast", "_radius", 6.0);

    const json& rocket = report["weapons"]["rocket"];
    EXPECT_GT(rocket["blasts"].get<int>(), 0);
    EXPECT_GE(rocket["maxHitsPerBlast"].get<int>(), 2);
    EXPECT_EQ(report["enemies"]["alive"], 0);
    EXPECT_EQ(report["weapons"]["flame"]["damagePrevented"], 0) << "no flame burned";
}

} // namespace
} // namespace roomfall
