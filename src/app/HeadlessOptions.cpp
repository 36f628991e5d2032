/*
 * Turns the command line of a run into a checked HeadlessOptions. Each argument is offered first
 * to the reader of play flags, then to the reader of setup flags, and one that neither takes is an
 * error. Both readers fetch values through NextFlagValue, which moves the shared index past what
 * it consumed. Rules that span several flags are checked only after the whole line has been read,
 * so the flags may come in any order. A bad flag or value ends the parse with
 * std::invalid_argument.
 */
#include "app/HeadlessOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace roomfall {

std::vector<std::string> ParseRecordNames(const std::string& flag, const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The `<=` gives an empty last piece its turn, so a trailing comma is refused and so is an
    // empty text. For "a,b" the pieces are [0,1) and [2,3), and start = 4 then ends the loop; for
    // "a," start = 2 equals the size, the piece is empty and the check throws.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string name = text.substr(start, end - start);
        const bool plain = !name.empty() && std::ranges::all_of(name, [](unsigned char c) {
            return std::isalnum(c) || c == '_' || c == '-';
        });
        if (!plain) {
            throw std::invalid_argument(flag + " needs record names separated by commas, not '" + text + "'");
        }
        names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

glm::ivec2 ParseWindowSize(const std::string& flag, const std::string& text) {
    const std::size_t cross = text.find('x');
    const auto side = [&](std::string_view digits, int& value) {
        // from_chars would accept a leading minus sign for an int, so the characters are checked
        // to be digits first. It still has to report success, because a number too large for an
        // int is all digits too.
        const bool plain =
            !digits.empty() && std::ranges::all_of(digits, [](unsigned char c) { return std::isdigit(c); });
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return plain && error == std::errc() && end == digits.data() + digits.size();
    };
    glm::ivec2 size(0);
    // The missing 'x' must be tested first, since npos + 1 wraps to 0 and would make the whole
    // text the height. The split is at the first 'x', so "10x20x30" fails on its second side,
    // "20x30".
    if (cross == std::string::npos || !side(std::string_view(text).substr(0, cross), size.x) ||
        !side(std::string_view(text).substr(cross + 1), size.y)) {
        throw std::invalid_argument(
            flag + " needs a size in pixels written WIDTHxHEIGHT, such as 1080x2400, not '" + text + "'");
    }
    // A well-formed size can still be out of range: "8x600" gets this message, not the one about
    // the format. Both limits are themselves allowed.
    if (size.x < MinWindowSide || size.y < MinWindowSide || size.x > MaxWindowSide ||
        size.y > MaxWindowSide) {
        throw std::invalid_argument(flag + " " + text + ": each side must be " +
                                    std::to_string(MinWindowSide) + " to " + std::to_string(MaxWindowSide) +
                                    " pixels");
    }
    return size;
}

ShopPolicy ParseShopPolicy(const std::string& flag, const std::string& name) {
    if (const std::optional<ShopPolicy> policy = ShopPolicyNamed(name)) {
        return *policy;
    }
    std::string known;
    for (const std::string_view each : ShopPolicyNames()) {
        known.append(known.empty() ? "" : ", ").append(each);
    }
    throw std::invalid_argument(flag + ": no policy named '" + name + "' (known: " + known + ")");
}

// A name becomes the file UpgradeData/NAME.json under the content folder. The names from the
// command line have been through ParseRecordNames, which lets no dot or slash into the path.
void CheckUpgradeCards(const std::string& flag, const std::vector<std::string>& names,
                       const std::filesystem::path& contentFolder) {
    for (const std::string& name : names) {
        const std::filesystem::path record = contentFolder / "UpgradeData" / (name + ".json");
        if (!std::filesystem::is_regular_file(record)) {
            throw std::invalid_argument(flag + ": no upgrade card named '" + name + "' (no " +
                                        record.string() + ")");
        }
    }
}

// On return `index` stands on the value, so the caller's own ++index goes on to the next flag. The
// result refers into `args`, which must outlive it. The next argument is taken as the value even
// if it begins with a dash.
const std::string& NextFlagValue(const std::vector<std::string>& args, std::size_t& index) {
    const std::string& flag = args[index];
    if (index + 1 >= args.size() || args[index + 1].empty()) {
        throw std::invalid_argument(flag + " needs a value");
    }
    return args[++index];
}

namespace {

// The flags whose absence or company changes what the others mean.
struct FlagsGiven {
    bool Seconds = false;
    bool ShopPolicy = false;
};

// Reads a flag of how the run is played, with its value when it takes one; false for any other flag.
bool ReadPlayFlag(const std::vector<std::string>& args, std::size_t& index, HeadlessOptions& options,
                  FlagsGiven& given) {
    const std::string& flag = args[index];
    // Called only in the branches whose flag takes a value, so a switch such as --autoplay leaves
    // the index alone. `flag` was bound before the index moves and goes on naming the flag in
    // messages.
    auto value = [&]() -> const std::string& { return NextFlagValue(args, index); };
    if (flag == "--store") {
        options.StorePath = value();
    } else if (flag == "--seed") {
        options.Seed = ParseFlagNumber<std::uint64_t>(flag, value());
    } else if (flag == "--seconds") {
        options.Seconds = ParseFlagNumber<double>(flag, value());
        // from_chars reads "inf" and "nan" as numbers. NaN would pass the comparison with 0, and
        // an infinite limit would never end a run by time, so both are refused here.
        if (!std::isfinite(options.Seconds) || options.Seconds < 0.0) {
            throw std::invalid_argument("--seconds needs a number of seconds, 0 or more");
        }
        given.Seconds = true;
    } else if (flag == "--levels") {
        options.Levels = ParseFlagNumber<int>(flag, value());
        if (options.Levels < 1) {
            throw std::invalid_argument("--levels needs a number of levels, 1 or more");
        }
    } else if (flag == "--input") {
        options.InputScript = value();
    } else if (flag == "--autoplay") {
        options.Autoplay = true;
    } else if (flag == "--upgrade-policy") {
        options.UpgradePolicy = ParseRecordNames(flag, value());
    } else if (flag == "--shop-policy") {
        options.Shopping = ParseShopPolicy(flag, value());
        given.ShopPolicy = true;
    } else {
        return false;
    }
    return true;
}

// Reads a flag of what the run loads, writes or shows, with its value when it takes one; false for
// any other flag.
bool ReadSetupFlag(const std::vector<std::string>& args, std::size_t& index, HeadlessOptions& options) {
    const std::string& flag = args[index];
    auto value = [&]() -> const std::string& { return NextFlagValue(args, index); };
    if (flag == "--record") {
        options.RecordPath = value();
    } else if (flag == "--report") {
        options.ReportPath = value();
    } else if (flag == "--content") {
        options.ContentFolder = value();
    } else if (flag == "--scene") {
        options.Scene = value();
    } else if (flag == "--boss") {
        options.Boss = value();
    } else if (flag == "--rank") {
        options.Rank = ParseFlagNumber<int>(flag, value());
        // The value is already stored when it is checked, but the throw abandons the whole options
        // object.
        if (*options.Rank < 1) {
            throw std::invalid_argument("--rank needs a room rank, 1 or more");
        }
    } else if (flag == "--gun") {
        options.Gun = ParseFlagNumber<int>(flag, value());
    } else if (flag == "--screenshot") {
        options.ScreenshotPath = value();
    } else if (flag == "--gles") {
        options.Gles = true;
    } else if (flag == "--size") {
        options.WindowSize = ParseWindowSize(flag, value());
    } else {
        return false;
    }
    return true;
}

// The flags that only the autopilot's run takes, and the two ways of playing that exclude each other.
void CheckFlagsTogether(const HeadlessOptions& options, const FlagsGiven& given) {
    // The script flag is judged by whether it was given, whereas --upgrade-policy is judged by its
    // list: ParseRecordNames never returns an empty one, so an empty list means no flag.
    if (options.Autoplay && options.InputScript) {
        throw std::invalid_argument(
            "--autoplay and --input cannot go together: the autopilot or the script plays");
    }
    if (!options.UpgradePolicy.empty() && !options.Autoplay) {
        throw std::invalid_argument(
            "--upgrade-policy needs --autoplay: it is the autopilot's choice of cards");
    }
    if (given.ShopPolicy && !options.Autoplay) {
        throw std::invalid_argument(
            "--shop-policy needs --autoplay: it is the autopilot's shopping in the menu");
    }
}

} // namespace

HeadlessOptions ParseHeadlessOptions(const std::vector<std::string>& args,
                                     std::filesystem::path defaultContent) {
    HeadlessOptions options;
    options.ContentFolder = std::move(defaultContent);
    FlagsGiven given;
    for (std::size_t index = 0; index < args.size(); ++index) {
        // A reader that returns false has not moved the index, so the second reader sees the same
        // flag and the message names the right argument.
        if (!ReadPlayFlag(args, index, options, given) && !ReadSetupFlag(args, index, options)) {
            throw std::invalid_argument("unknown flag '" + args[index] + "'");
        }
    }
    CheckFlagsTogether(options, given);
    // Waits for the end of the loop because --content may follow --upgrade-policy and change the
    // folder searched.
    CheckUpgradeCards("--upgrade-policy", options.UpgradePolicy, options.ContentFolder);
    // An autopilot run gets 1200 s in place of the usual 60, unless --seconds was given, even with
    // the value 60.
    if (options.Autoplay && !given.Seconds) {
        options.Seconds = HeadlessOptions::AutoplaySeconds;
    }
    return options;
}

} // namespace roomfall
