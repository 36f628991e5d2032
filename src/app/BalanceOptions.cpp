/*
 * Reads the arguments from left to right into a BalanceOptions, then makes the checks that need
 * the whole command line. Values are checked as they are read, and a problem found here is thrown
 * as std::invalid_argument. A flag given twice keeps its last value.
 */
#include "app/BalanceOptions.h"

#include "app/HeadlessOptions.h"

#include <cmath>
#include <stdexcept>

namespace roomfall {

namespace {

int ParseCount(const std::string& flag, const std::string& text, const char* what) {
    const int count = ParseFlagNumber<int>(flag, text);
    // For "--runs 0" the message reads "--runs needs a number of runs, 1 or more, not '0'".
    if (count < 1) {
        throw std::invalid_argument(flag + " needs " + what + ", 1 or more, not '" + text + "'");
    }
    return count;
}

// "A-B" or "A": the first and last level.
std::pair<int, int> ParseLevelRange(const std::string& flag, const std::string& text) {
    // "3-5" gives 3 and 5. "4" has no dash, so the whole text is the first level and the last one
    // equals it.
    const std::size_t dash = text.find('-');
    const int first = ParseCount(flag, text.substr(0, dash), "a level");
    const int last = dash == std::string::npos ? first : ParseCount(flag, text.substr(dash + 1), "a level");
    if (last < first) {
        throw std::invalid_argument(flag + " needs the first level before the last, not '" + text + "'");
    }
    return {first, last};
}

} // namespace

BalanceOptions ParseBalanceOptions(const std::vector<std::string>& args, std::filesystem::path defaultContent,
                                   int defaultJobs) {
    BalanceOptions options;
    options.ContentFolder = std::move(defaultContent);
    options.Jobs = std::max(1, defaultJobs);
    // Needed because the default range of 1 to 1 is valid and cannot show that the flag is
    // missing.
    bool levelsGiven = false;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& flag = args[index];
        // Called only inside a matching branch, so an unknown flag is reported as unknown and not
        // as lacking a value.
        auto value = [&]() -> const std::string& { return NextFlagValue(args, index); };
        if (flag == "--levels") {
            std::tie(options.FirstLevel, options.LastLevel) = ParseLevelRange(flag, value());
            levelsGiven = true;
        } else if (flag == "--runs") {
            options.Runs = ParseCount(flag, value(), "a number of runs");
        } else if (flag == "--jobs") {
            options.Jobs = ParseCount(flag, value(), "a number of runs at once");
        } else if (flag == "--gun") {
            options.Gun = ParseFlagNumber<int>(flag, value());
        } else if (flag == "--policy") {
            options.Policy = value();
            // Parsed only for the check; the options keep the name, which is what the child's
            // command line needs.
            ParseShopPolicy(flag, options.Policy);
        } else if (flag == "--upgrade-policy") {
            options.UpgradePolicy = ParseRecordNames(flag, value());
        } else if (flag == "--seconds") {
            options.Seconds = ParseFlagNumber<double>(flag, value());
            // The finite test is needed for NaN, which would pass the comparison with 0.
            if (!std::isfinite(options.Seconds) || options.Seconds <= 0.0) {
                throw std::invalid_argument("--seconds needs a number of seconds above 0");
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
    // ParseCount never returns 0, so 0 means that the flag was not given.
    if (options.Runs == 0) {
        throw std::invalid_argument("--runs N is required");
    }
    // Waits until after the loop because --content may follow --upgrade-policy.
    CheckUpgradeCards("--upgrade-policy", options.UpgradePolicy, options.ContentFolder);
    std::error_code error;
    // A folder that does not exist yet is accepted, as Balance creates it.
    if (std::filesystem::exists(options.OutFolder, error) &&
        !std::filesystem::is_directory(options.OutFolder)) {
        throw std::invalid_argument("--out: " + options.OutFolder.string() + " is not a folder");
    }
    return options;
}

} // namespace roomfall
