#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {

// The flags of `roomfall balance`:
//   --levels A-B | A     the levels swept, from 1
//   --runs N             autopilot runs of each level, seeded 1..N
//   [--jobs J]           runs at once (default: one per core; at most the runs of a level and
//                        four per core)
//   [--gun ID]           the gun every run starts with
//   [--policy NAME]      the autopilot's menu shopping (save, guns, bio, all)
//   [--upgrade-policy NAMES]  the upgrade cards the autopilot takes first
//   [--seconds S]        the simulated time limit of a run (default 1200, at most 1000000)
//   [--content DIR] [--out DIR] (default "balance-out"; an empty folder or one a sweep wrote,
//                        replaced whole only once the sweep is complete)
struct BalanceOptions {
    static constexpr double DefaultSeconds = 1200.0;
    static constexpr double MaxSeconds = 1e6;
    static constexpr int JobsPerCore = 4;

    int FirstLevel = 1;
    int LastLevel = 1;
    int Runs = 0;
    int Jobs = 1;
    std::optional<int> Gun;
    // The shop policy's name as the game's --shop-policy takes it; empty for the game's default.
    std::string Policy;
    std::vector<std::string> UpgradePolicy;
    double Seconds = DefaultSeconds;
    std::filesystem::path ContentFolder;
    std::filesystem::path OutFolder = "balance-out";
};

// Reads the flags after "balance"; throws std::invalid_argument naming the bad flag or value.
BalanceOptions ParseBalanceOptions(const std::vector<std::string>& args, std::filesystem::path defaultContent,
                                   int defaultJobs);

} // namespace roomfall
