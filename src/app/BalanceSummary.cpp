/*
 * Condenses the runs of one level into counts, rates and medians. One pass over the runs counts
 * the results and gathers samples, the statistics are then taken from those samples, and
 * WinnerBanks makes its own passes for the banked amounts.
 */
#include "app/BalanceSummary.h"

#include <algorithm>

namespace roomfall {

namespace {

bool HasReport(const BalanceRun& run) {
    return run.Result != RunResult::Crash;
}

} // namespace

BankedAmounts WinnerBanks(const std::vector<BalanceRun>& runs) {
    const bool anyWon =
        std::ranges::any_of(runs, [](const BalanceRun& run) { return run.Result == RunResult::Win; });
    std::vector<double> cash;
    std::vector<double> bio;
    for (const BalanceRun& run : runs) {
        // When nobody won, lost and soft-locked runs take the winners' place.
        if (anyWon ? run.Result == RunResult::Win : HasReport(run)) {
            cash.push_back(run.CashBanked);
            bio.push_back(run.BioBanked);
        }
    }
    // Median would give NaN for an empty list; this case returns zeros instead.
    if (cash.empty()) {
        return {};
    }
    return {Median(std::move(cash)), Median(std::move(bio))};
}

LevelSummary SummarizeLevel(int level, const std::vector<BalanceRun>& runs,
                            const std::vector<std::string>& roomKinds) {
    LevelSummary summary;
    summary.Level = level;
    summary.Runs = static_cast<int>(runs.size());
    std::vector<double> seconds;
    std::map<std::string, std::vector<double>> damage;
    // Soft-locks and crashes stay in Runs and so lower the win rate: 6 wins, 2 losses, 1 soft-lock
    // and 1 crash give 0.6, while the times come from 8 runs.
    for (const BalanceRun& run : runs) {
        summary.Wins += run.Result == RunResult::Win ? 1 : 0;
        summary.SoftLocks += run.Result == RunResult::SoftLock ? 1 : 0;
        summary.Crashes += run.Result == RunResult::Crash ? 1 : 0;
        if (run.Result == RunResult::Win || run.Result == RunResult::Lose) {
            seconds.push_back(run.Seconds);
        }
        for (const std::string& kind : roomKinds) {
            if (const auto rooms = run.Rooms.find(kind); rooms != run.Rooms.end() && rooms->second > 0) {
                const auto taken = run.RoomDamage.find(kind);
                // A room kind that was entered but has no damage entry counts as 0, not as absent.
                damage[kind].push_back(taken == run.RoomDamage.end() ? 0.0 : taken->second);
            }
        }
    }
    summary.WinRate = summary.Runs > 0 ? static_cast<double>(summary.Wins) / summary.Runs : 0.0;
    summary.WinInterval = WilsonInterval(summary.Wins, summary.Runs);
    // Passes a copy, because the next line consumes the samples.
    summary.MedianSeconds = Median(seconds);
    summary.P90Seconds = Quantile(std::move(seconds), 0.9);
    for (const std::string& kind : roomKinds) {
        // Indexing creates an empty list for a kind nobody entered, so that kind still gets an
        // entry, with NaN.
        summary.MedianRoomDamage[kind] = Median(damage[kind]);
    }
    summary.Banked = WinnerBanks(runs);
    if (!runs.empty()) {
        summary.StartCash = runs.front().PreparedCash;
        summary.StartBio = runs.front().PreparedBio;
    }
    return summary;
}

} // namespace roomfall
