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

// Bounds for a program that might run away: it is killed after this many seconds, and its
// allocations fail beyond this much address space (0: no bound, as under AddressSanitizer, which
// reserves far more than it uses).
struct ProgramLimits {
    int Seconds = 0;
    long AddressSpaceKilobytes = 0;
    // A signal the program finds held for it as it starts (0: none), as if it were sent the moment the
    // program blocks it; the caller blocks it in its own thread first.
    int HeldSignal = 0;
};

// Runs the built roomfall program with `workingFolder` as its current folder. A program killed by
// a signal gives 128 plus the signal's number, as a shell reports it.
CommandOutcome RunProgram(const std::vector<std::string>& args, const std::filesystem::path& workingFolder,
                          const ProgramLimits& limits = {});

} // namespace roomfall
