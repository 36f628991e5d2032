/*
 * Reads the flags in one pass, where a repeated flag replaces its earlier value, and then makes
 * the checks that need several flags at once. Those checks wait until after the loop so that the
 * order of flags on the command line does not matter. Bad values are reported as
 * std::invalid_argument with a text that names the flag. Nothing on disk is changed here; the out
 * folder is only looked at.
 */
#include "app/BalanceOptions.h"

#include "app/HeadlessOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace roomfall {

namespace {

// What a sweep leaves in --out.
constexpr std::array<std::string_view, 5> SweepFiles{"runs.csv", "summary.csv", "balance.png", "softlocks",
                                                     "crashes"};

// Refuses 0 and negative numbers, which lets ParseBalanceOptions take a run count of 0 to mean
// that --runs was not given.
int ParseCount(const std::string& flag, const std::string& text, const char* what) {
    const int count = ParseFlagNumber<int>(flag, text);
    if (count < 1) {
        throw std::invalid_argument(flag + " needs " + what + ", 1 or more, not '" + text + "'");
    }
    return count;
}

// "A-B" or "A": the first and last level.
std::pair<int, int> ParseLevelRange(const std::string& flag, const std::string& text) {
    const std::size_t dash = text.find('-');
    const int first = ParseCount(flag, text.substr(0, dash), "a level");
    // Without a dash the substring above is the whole text, so "4" means 4 to 4, while "3-7"
    // splits into 3 and 7. Equal ends are allowed.
    const int last = dash == std::string::npos ? first : ParseCount(flag, text.substr(dash + 1), "a level");
    if (last < first) {
        throw std::invalid_argument(flag + " needs the first level before the last, not '" + text + "'");
    }
    return {first, last};
}

// A complete sweep replaces the whole of --out, so it must be a sweep's folder or empty.
void CheckOutFolder(const std::filesystem::path& out) {
    std::error_code error;
    // A folder that does not exist yet passes; the sweep makes it.
    if (!std::filesystem::exists(out, error)) {
        return;
    }
    if (!std::filesystem::is_directory(out)) {
        throw std::invalid_argument("--out: " + out.string() + " is not a folder");
    }
    // Only the names directly in the folder are compared. An empty folder passes, as does one with
    // part of a sweep's files, but a single notes.txt is refused.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        if (std::ranges::find(SweepFiles, name) == SweepFiles.end()) {
            throw std::invalid_argument("--out: " + out.string() + " holds " + name +
                                        ", which no sweep writes; a sweep replaces the whole folder, so give "
                                        "an empty folder or one a sweep wrote");
        }
    }
}

} // namespace

BalanceOptions ParseBalanceOptions(const std::vector<std::string>& args, std::filesystem::path defaultContent,
                                   int defaultJobs) {
    BalanceOptions options;
    options.ContentFolder = std::move(defaultContent);
    // The number of cores may come in as 0 when it is unknown, so at least one job is assumed.
    options.Jobs = std::max(1, defaultJobs);
    bool levelsGiven = false;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& flag = args[index];
        // NextFlagValue moves `index` on to the value, so the loop does not read it as a flag and
        // the --seconds error can quote args[index]. Call it once per flag.
        auto value = [&]() -> const std::string& { return NextFlagValue(args, index); };
        if (flag == "--levels") {
            std::tie(options.FirstLevel, options.LastLevel) = ParseLevelRange(flag, value());
            levelsGiven = true;
        } else if (flag == "--runs") {
            options.Runs = ParseCount(flag, value(), "a number of runs");
        } else if (flag == "--jobs") {
            // Not final: after the loop the number is cut to the runs and to a multiple of the
            // cores, so 64 jobs for 10 runs become at most 10.
            options.Jobs = ParseCount(flag, value(), "a number of runs at once");
        } else if (flag == "--gun") {
            options.Gun = ParseFlagNumber<int>(flag, value());
        } else if (flag == "--policy") {
            options.Policy = value();
            // Called only to refuse an unknown policy; the text itself is kept, since it is passed
            // on to the children as it stands.
            ParseShopPolicy(flag, options.Policy);
        } else if (flag == "--upgrade-policy") {
            options.UpgradePolicy = ParseRecordNames(flag, value());
        } else if (flag == "--seconds") {
            options.Seconds = ParseFlagNumber<double>(flag, value());
            // NaN would pass both comparisons, so finiteness is tested as well.
            if (!std::isfinite(options.Seconds) || options.Seconds <= 0.0 ||
                options.Seconds > BalanceOptions::MaxSeconds) {
                throw std::invalid_argument(
                    "--seconds needs a number of seconds above 0 and at most 1000000, not '" + args[index] +
                    "'");
            }
        } else if (flag == "--content") {
            options.ContentFolder = value();
        } else if (flag == "--out") {
            options.OutFolder = value();
        } else {
            throw std::invalid_argument("unknown flag '" + flag + "'");
        }
    }
    if (!levelsGiven) {
        throw std::invalid_argument("--levels A-B is required");
    }
    if (options.Runs == 0) {
        throw std::invalid_argument("--runs N is required");
    }
    // More processes than runs would idle, and many more than cores only thrash.
    options.Jobs =
        std::min({options.Jobs, options.Runs, BalanceOptions::JobsPerCore * std::max(1, defaultJobs)});
    // Needs the final content folder, which a --content after --upgrade-policy may still have
    // changed.
    CheckUpgradeCards("--upgrade-policy", options.UpgradePolicy, options.ContentFolder);
    // A path with a trailing slash such as results/ has an empty last part. Its parent path is
    // results, which gives the staging folder a proper name and a place beside the out folder.
    if (!options.OutFolder.has_filename()) {
        options.OutFolder = options.OutFolder.parent_path();
    }
    CheckOutFolder(options.OutFolder);
    return options;
}

} // namespace roomfall
