#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace roomfall {

// What a roomfall command line did: its exit code and everything it wrote.
struct CommandOutcome {
    int Code;
    std::string Out;
    std::string Err;
};

// Runs the command line in this process, with string streams for its output.
CommandOutcome RunInProcess(const std::vector<std::string>& args);

// Runs the built roomfall program with `workingFolder` as its current folder. A program killed by
// a signal gives 128 plus the signal's number, as a shell reports it.
CommandOutcome RunProgram(const std::vector<std::string>& args, const std::filesystem::path& workingFolder);

} // namespace roomfall
