#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace roomfall {

// How a run of the balance sweep ended: its level won or lost, neither by the time limit (a
// soft-lock), or the run's process failed (a crash: a signal, an exit code other than 0, or a
// report that cannot be read).
enum class RunResult { Win, Lose, SoftLock, Crash };

const char* RunResultName(RunResult result);

// One run of one level in the balance sweep, as its report tells it.
struct BalanceRun {
    int Level = 0;
    std::uint64_t Seed = 0;
    // A run of a level below the swept ones, played only to know what a winner of it banks.
    bool Calibration = false;
    RunResult Result = RunResult::Crash;
    // The level's simulated seconds.
    double Seconds = 0.0;
    double DamageTaken = 0.0;
    std::map<std::string, int> Rooms;
    std::map<std::string, double> RoomDamage;
    std::vector<std::string> Upgrades;
    // The store's cash and bio as prepared before the run.
    double PreparedCash = 0.0;
    double PreparedBio = 0.0;
    // Spent in the menu before the level started, and gained from its start to its end.
    double MenuSpentCash = 0.0;
    double MenuSpentBio = 0.0;
    double CashBanked = 0.0;
    double BioBanked = 0.0;
    // The title of the gun the run ended with.
    std::string Gun;
    // What dealt a lost level's killing blow.
    std::string Cause;
};

// Fills the run's figures from its headless report (the first entry of "levels"): a level without
// a result is a soft-lock. Throws nlohmann::json::exception for a report that lacks what it needs.
void ReadRunReport(const nlohmann::json& report, BalanceRun& run);

} // namespace roomfall
