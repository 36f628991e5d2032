#pragma once

#include "autoplay/MenuShopper.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace roomfall {

// The flags of a run:
//   --headless [--store PATH] [--seed N] [--seconds S] [--levels N] [--input FILE | --autoplay
//   [--upgrade-policy NAME,NAME,...] [--shop-policy save|guns|bio|all]] [--record FILE] [--report FILE|-]
//   [--content DIR] [--scene NAME] (default "Level") [--boss NAME] [--rank N] [--gun ID]
//   --screenshot FILE.png [--gles] [--size WxH] and the same flags: the run as headless, then its
//   last frame rendered to a PNG
//   (no mode flag) [--store PATH] [--seed N] [--input FILE | --autoplay] [--record FILE] [--content DIR]
//   [--scene NAME] [--boss NAME] [--rank N] [--gun ID] [--gles] [--size WxH]: the window
struct HeadlessOptions {
    // The time limit of an autopilot run given no --seconds.
    static constexpr double AutoplaySeconds = 1200.0;

    std::optional<std::filesystem::path> StorePath;
    std::uint64_t Seed = 1;
    // The time limit of one level; a run of several levels may take this long for each.
    double Seconds = 60.0;
    // The levels a headless run plays in a row: it goes on through each won level's end screen and
    // the next level's menu, and stops at this many ended levels or the first lost one.
    int Levels = 1;
    std::optional<std::filesystem::path> InputScript;
    // The autopilot plays, seeded from Seed.
    bool Autoplay = false;
    // The upgrade cards the autopilot takes first, by record name, most wanted first; an offer
    // holding none of them gets a card drawn at random.
    std::vector<std::string> UpgradePolicy;
    // What the autopilot buys in the menu between levels.
    ShopPolicy Shopping = ShopPolicy::All;
    // Where the run's input is written as an input script that replays it.
    std::optional<std::filesystem::path> RecordPath;
    // "-" writes the report to standard output.
    std::string ReportPath = "-";
    std::filesystem::path ContentFolder;
    // The content scene played: the level, or another such as the enemies' test arena.
    std::string Scene = "Level";
    // The boss every boss room wakes (Rocket, Gatling, Summoner); empty for a random one.
    std::string Boss;
    // The rank of the boss room kinds: exactly the rank of a test scene's boss room.
    std::optional<int> Rank;
    // The ID of the gun every run starts with instead of the gun with ID 0, to try a gun out.
    std::optional<int> Gun;
    std::optional<std::filesystem::path> ScreenshotPath;
    // Render through OpenGL ES 3.0 instead of desktop OpenGL 3.3.
    bool Gles = false;
    // The window's size in pixels (the screenshot's, or the window's to start with); the game
    // screen takes its shape. Without it a screenshot is 540 x 960 and the window fits the desktop.
    std::optional<glm::ivec2> WindowSize;
};

// Reads the flags that follow the mode; throws std::invalid_argument naming a bad flag or value.
HeadlessOptions ParseHeadlessOptions(const std::vector<std::string>& args,
                                     std::filesystem::path defaultContent);

// The readers of flag values that other commands share; each throws std::invalid_argument naming
// the flag and the value.
// The value after the flag at `index`, which then points at that value; a missing or empty value is
// an error.
const std::string& NextFlagValue(const std::vector<std::string>& args, std::size_t& index);
// The whole text as a number of this type.
template <class T> T ParseFlagNumber(const std::string& flag, const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("bad value '" + text + "' for " + flag);
    }
    return value;
}
// The record names of a comma-separated list. A name is a record file's stem, so it may hold only
// letters, digits, '_' and '-': never a path.
std::vector<std::string> ParseRecordNames(const std::string& flag, const std::string& text);
// A window size written WIDTHxHEIGHT, such as 1080x2400, each side MinWindowSide to MaxWindowSide
// pixels.
constexpr int MinWindowSide = 16;
constexpr int MaxWindowSide = 8192;
glm::ivec2 ParseWindowSize(const std::string& flag, const std::string& text);
// The shop policy of that name.
ShopPolicy ParseShopPolicy(const std::string& flag, const std::string& name);
// Every name names an upgrade card of the content.
void CheckUpgradeCards(const std::string& flag, const std::vector<std::string>& names,
                       const std::filesystem::path& contentFolder);

} // namespace roomfall
