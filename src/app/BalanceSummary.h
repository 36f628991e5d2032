#pragma once

#include "app/BalanceRun.h"
#include "app/BalanceStatistics.h"

#include <map>
#include <string>
#include <vector>

namespace roomfall {

// What a winner of a level banks: the median, over the won runs, of the cash and the bio gained
// from the level's start (after the menu's shopping) to its end; over all runs with a report when
// none won, and 0 when there are none.
struct BankedAmounts {
    double Cash = 0.0;
    double Bio = 0.0;
};
BankedAmounts WinnerBanks(const std::vector<BalanceRun>& runs);

// The figures of one level's runs. Times count the runs that ended (won or lost); the damage of a
// room kind counts the runs that entered one; NaN where no run counts.
struct LevelSummary {
    int Level = 0;
    int Runs = 0;
    int Wins = 0;
    int SoftLocks = 0;
    int Crashes = 0;
    double WinRate = 0.0;
    ProportionInterval WinInterval;
    double MedianSeconds = 0.0;
    double P90Seconds = 0.0;
    std::map<std::string, double> MedianRoomDamage;
    BankedAmounts Banked;
    // The cash and bio the level's runs started with.
    double StartCash = 0.0;
    double StartBio = 0.0;
};

// Sums up the runs of one level; `roomKinds` are the titles of the content's room kinds.
LevelSummary SummarizeLevel(int level, const std::vector<BalanceRun>& runs,
                            const std::vector<std::string>& roomKinds);

} // namespace roomfall
