#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace roomfall {

// Runs programs as child processes, a given number at once: each spawned straight from its
// argument vector (no shell) in a process group of its own, its standard input empty and its
// output and errors written to files.
class ChildProcessPool {
public:
    struct Child {
        std::vector<std::string> Args;
        std::filesystem::path OutputPath;
        std::filesystem::path ErrorPath;
    };
    // How a child ended.
    struct Exit {
        // The child could not be started at all.
        bool SpawnFailed = false;
        // The signal that ended it, or 0.
        int Signal = 0;
        int Code = 0;
        bool Clean() const { return !SpawnFailed && Signal == 0 && Code == 0; }
    };
    using Ended = std::function<void(std::size_t index, const Exit& exit)>;

    ChildProcessPool(std::filesystem::path program, int atOnce);

    // Runs every child, in order and at most `atOnce` at a time, and calls `ended` with the child's
    // index as each ends. Returns 0 once all have ended. A SIGINT or SIGTERM to this process while
    // they run kills the process groups of the children still running at once (their `ended` is not
    // called, and no more start) and is returned instead of ending this process.
    int RunAll(const std::vector<Child>& children, const Ended& ended) const;

private:
    std::filesystem::path _program;
    int _atOnce;
};

} // namespace roomfall
