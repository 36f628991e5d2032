#pragma once

#include <csignal>

namespace roomfall {

// While it lives, SIGINT and SIGTERM do not end the process but are held for it to take, so that a
// long task such as a balance sweep can stop its child processes and tidy up first; SIGCHLD is held
// too, so that waiting for a child and for a stop is one wait. Blocks nest: each restores the mask
// it found.
class StopSignalBlock {
public:
    StopSignalBlock();
    ~StopSignalBlock();
    StopSignalBlock(const StopSignalBlock&) = delete;
    StopSignalBlock& operator=(const StopSignalBlock&) = delete;

    // The stop signal held since it was last taken, or 0; does not wait.
    static int TakeStop();
    // Waits for a child to end or a stop signal; the stop signal, or 0 when a child ended.
    static int WaitForChildOrStop();
    // "SIGINT" or "SIGTERM".
    static const char* Name(int signal);

private:
    sigset_t _saved;
};

} // namespace roomfall
