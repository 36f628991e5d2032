#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {

// The flags of a headless run:
//   --headless [--store PATH] [--seed N] [--seconds S] [--input FILE] [--report FILE|-] [--content DIR]
struct HeadlessOptions {
    std::optional<std::filesystem::path> StorePath;
    std::uint64_t Seed = 1;
    double Seconds = 60.0;
    std::optional<std::filesystem::path> InputScript;
    // "-" writes the report to standard output.
    std::string ReportPath = "-";
    std::filesystem::path ContentFolder;
};

// Reads the flags that follow --headless; throws std::invalid_argument naming a bad flag or value.
HeadlessOptions ParseHeadlessOptions(const std::vector<std::string>& args,
                                     std::filesystem::path defaultContent);

} // namespace roomfall
