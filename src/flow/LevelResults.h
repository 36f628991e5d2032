#pragma once

#include <string>
#include <vector>

namespace roomfall {

// What the player did in one level, as its end screen sums it up.
struct LevelResults {
    int RoomsCleared = 0;
    int Rooms = 0;
    int EnemiesKilled = 0;
    // Cash from the level's pickups (what the in-level shop took is not taken off) and bio as the
    // store credited it, the bio boost included.
    float CashEarned = 0.0f;
    float BioEarned = 0.0f;
    // Seconds of play from the start to the end, pauses and upgrade offers left out.
    double Seconds = 0.0;
    int UpgradesTaken = 0;
    bool Lost = false;
    // What dealt the killing blow of a lost level, as the player's controller names it: an enemy
    // kind's record name ("Grunt"), "Boss", or a hazard's template name ("HazardBar"); empty when
    // the blow named nothing.
    std::string KilledBy;
};

struct ResultRow {
    std::string Name;
    std::string Value;

    bool operator==(const ResultRow&) const = default;
};

// The rows of the end screen's panel, in order: rooms cleared ("3 / 5"), enemies killed, cash
// and bio earned (rounded down, as the counters show them), the time ("4:05") and the upgrades
// taken, and on a loss what killed the player.
std::vector<ResultRow> ResultRows(const LevelResults& results);

// The killer as the player reads it: a hazard's template name "HazardBar" becomes "Bar hazard";
// enemy kinds and "Boss" stand as they are; an unknown blow reads "Unknown".
std::string KillerName(const std::string& killedBy);

// Whole seconds as minutes and two-digit seconds: 245.7 reads "4:05".
std::string PlayTime(double seconds);

} // namespace roomfall
