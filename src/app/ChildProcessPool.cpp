/*
 * Starts children with posix_spawn, keeps up to a fixed number running and reports each end
 * through a callback. RunAll maps each running process ID to the child's index, fills free places,
 * then reaps one ended child at a time or sleeps until a child or a stop signal needs attention.
 * Spawn makes each child the leader of its own process group, and StopAll relies on that to kill
 * whole groups. The callback runs on the caller's thread, inside RunAll.
 */
#include "app/ChildProcessPool.h"

#include "app/StopSignalBlock.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; Spawn passes it on so that children inherit the
// environment.
extern char** environ;

namespace roomfall {

namespace {

// Starts the child; the process ID, or -1 when it cannot be started.
pid_t Spawn(const std::filesystem::path& program, const ChildProcessPool::Child& child) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, child.OutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, child.ErrorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> words;
    words.reserve(child.Args.size() + 1);
    words.push_back(program.string());
    words.insert(words.end(), child.Args.begin(), child.Args.end());
    std::vector<char*> argv;
    // The pointers are taken only after the list of words is complete, since a reallocation would
    // leave them dangling. The words must outlive the posix_spawn call.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // Each child leads its own process group, so that a stop ends it with everything it started; it
    // starts with no signal blocked or held, whatever the sweep blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 means a new group whose ID is the child's own process ID, the one StopAll signals as
    // -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    // The mask is set while the set is still empty; the same set is then filled with the signals
    // to put back to their default action.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    pid_t pid = -1;
    // posix_spawn returns the error number itself and does not report through errno. The program's
    // path is used as given, with no search of PATH.
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// waitpid is called without WUNTRACED, so a status means the child was killed by a signal or has
// exited, never that it was merely stopped.
ChildProcessPool::Exit ExitOf(int status) {
    ChildProcessPool::Exit exit;
    if (WIFSIGNALED(status)) {
        exit.Signal = WTERMSIG(status);
    } else {
        exit.Code = WEXITSTATUS(status);
    }
    return exit;
}

// Kills every running child's process group at once and waits for each to end.
void StopAll(const std::map<pid_t, std::size_t>& running) {
    // All groups are signalled before the first wait, so no child runs on while another is being
    // reaped. The wait is repeated when a signal interrupts it.
    for (const auto& [pid, index] : running) {
        kill(-pid, SIGKILL);
    }
    for (const auto& [pid, index] : running) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

} // namespace

// At least one place is needed: with 0, RunAll would never start a child and would loop forever.
ChildProcessPool::ChildProcessPool(std::filesystem::path program, int atOnce)
    : _program(std::move(program)), _atOnce(std::max(1, atOnce)) {
}

int ChildProcessPool::RunAll(const std::vector<Child>& children, const Ended& ended) const {
    const StopSignalBlock block;
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    while (next < children.size() || !running.empty()) {
        // With 2 places and 3 children, 0 and 1 start at once and 2 starts when either ends. A
        // child that fails to start is reported right here and takes up no place.
        while (next < children.size() && static_cast<int>(running.size()) < _atOnce) {
            const pid_t pid = Spawn(_program, children[next]);
            if (pid < 0) {
                ended(next, Exit{.SpawnFailed = true});
            } else {
                running.emplace(pid, next);
            }
            ++next;
        }
        if (running.empty()) {
            continue;
        }
        int status = 0;
        // Polls for any ended child of this process; 0 means that some still run and none has
        // ended, so it is time to sleep.
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid == 0) {
            if (const int stop = StopSignalBlock::WaitForChildOrStop(); stop != 0) {
                StopAll(running);
                return stop;
            }
            continue;
        }
        if (pid < 0) {
            if (errno == EINTR) {
                continue;
            }
            // No child is left to wait for: the ones still listed are gone without a word.
            for (const auto& [lost, index] : running) {
                ended(index, Exit{.SpawnFailed = true});
            }
            running.clear();
            continue;
        }
        const auto child = running.find(pid);
        // Waiting for -1 can also reap a child that this pool did not start; it is ignored.
        if (child == running.end()) {
            continue;
        }
        // The index is copied first because erasing the entry invalidates the iterator.
        const std::size_t index = child->second;
        running.erase(child);
        ended(index, ExitOf(status));
    }
    // Picks up a stop that no wait above returned, such as one that came while the last child was
    // being reaped.
    return StopSignalBlock::TakeStop();
}

} // namespace roomfall
