/*
 * Turns the JSON report of a finished run into a BalanceRun and gives each result its lowercase
 * name for output. ReadRunReport reads required keys with at(), so a missing one throws, and it
 * fills the caller's run in place. PreparedCash and PreparedBio must already be set in that run,
 * because the menu spending is worked out from them.
 */
#include "app/BalanceRun.h"

#include <nlohmann/json.hpp>

namespace roomfall {

const char* RunResultName(RunResult result) {
    switch (result) {
    case RunResult::Win:
        return "win";
    case RunResult::Lose:
        return "lose";
    case RunResult::SoftLock:
        return "softlock";
    case RunResult::Crash:
        return "crash";
    }
    return "crash";
}

void ReadRunReport(const nlohmann::json& report, BalanceRun& run) {
    const nlohmann::json& levels = report.at("levels");
    const nlohmann::json& player = report.at("player");
    run.Gun = player.is_object() && player.at("gunTitle").is_string()
                  ? player.at("gunTitle").get<std::string>()
                  : std::string();
    if (levels.empty()) {
        // The level never started: the run stayed in the menu.
        run.Result = RunResult::SoftLock;
        // With no level entry the top-level seconds are used, and the damage, room and money
        // fields keep the values the caller passed in.
        run.Seconds = report.at("seconds").get<double>();
        return;
    }
    const nlohmann::json& level = levels.front();
    const nlohmann::json& result = level.at("result");
    // Null has to be tested first, as get<std::string>() throws on it; any text other than Win
    // counts as a loss.
    run.Result = result.is_null()                     ? RunResult::SoftLock
                 : result.get<std::string>() == "Win" ? RunResult::Win
                                                      : RunResult::Lose;
    run.Seconds = level.at("seconds").get<double>();
    run.DamageTaken = level.at("damageTaken").get<double>();
    run.Rooms = level.at("rooms").get<std::map<std::string, int>>();
    run.RoomDamage = level.at("roomDamage").get<std::map<std::string, double>>();
    run.Upgrades = level.at("upgrades").get<std::vector<std::string>>();
    const double startCash = level.at("startCash").get<double>();
    const double startBio = level.at("startBio").get<double>();
    // Prepared 500, start 380 and end 610 give 120 spent in the menu and 230 banked.
    run.MenuSpentCash = run.PreparedCash - startCash;
    run.MenuSpentBio = run.PreparedBio - startBio;
    run.CashBanked = level.at("cash").get<double>() - startCash;
    run.BioBanked = level.at("bio").get<double>() - startBio;
    run.Cause = level.at("cause").get<std::string>();
}

} // namespace roomfall
