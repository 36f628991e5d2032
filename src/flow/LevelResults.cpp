/*
 * Turns a level's figures into the text rows of the end screen. ResultRows sets the order and
 * leaves the wording of amounts, time and killer to the small helpers, which bring negative
 * numbers up to zero before rounding down.
 */
#include "flow/LevelResults.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace roomfall {

namespace {

constexpr std::string_view HazardPrefix = "Hazard";

std::string WholeNumber(float value) {
    // 12.9 reads "12" and -3 reads "0".
    return std::to_string(static_cast<long long>(std::floor(std::max(value, 0.0f))));
}

} // namespace

std::string KillerName(const std::string& killedBy) {
    if (killedBy.empty()) {
        return "Unknown";
    }
    // The size check leaves a bare "Hazard" as it is, where cutting the prefix would leave only "
    // hazard".
    if (killedBy.starts_with(HazardPrefix) && killedBy.size() > HazardPrefix.size()) {
        return killedBy.substr(HazardPrefix.size()) + " hazard";
    }
    return killedBy;
}

std::string PlayTime(double seconds) {
    const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    const long long rest = whole % 60;
    // Minutes are not split into hours: 3600 seconds read "60:00".
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::vector<ResultRow> ResultRows(const LevelResults& results) {
    std::vector<ResultRow> rows{
        {"Rooms cleared", std::to_string(results.RoomsCleared) + " / " + std::to_string(results.Rooms)},
        {"Enemies killed", std::to_string(results.EnemiesKilled)},
        {"Cash earned", WholeNumber(results.CashEarned)},
        {"Bio earned", WholeNumber(results.BioEarned)},
        {"Time", PlayTime(results.Seconds)},
        {"Upgrades taken", std::to_string(results.UpgradesTaken)},
    };
    // A win has six rows, a loss this seventh.
    if (results.Lost) {
        rows.push_back({"Killed by", KillerName(results.KilledBy)});
    }
    return rows;
}

} // namespace roomfall
