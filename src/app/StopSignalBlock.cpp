/*
 * Blocks SIGINT, SIGTERM and SIGCHLD in the calling thread for the object's lifetime, so that they
 * stay pending until one of the two wait calls here takes them.
 */
#include "app/StopSignalBlock.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>

namespace roomfall {

namespace {

sigset_t HeldSignals(bool children) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    if (children) {
        sigaddset(&signals, SIGCHLD);
    }
    return signals;
}

} // namespace

StopSignalBlock::StopSignalBlock() {
    const sigset_t held = HeldSignals(true);
    pthread_sigmask(SIG_BLOCK, &held, &_saved);
}

StopSignalBlock::~StopSignalBlock() {
    pthread_sigmask(SIG_SETMASK, &_saved, nullptr);
}

int StopSignalBlock::TakeStop() {
    const sigset_t stops = HeldSignals(false);
    const timespec now{0, 0};
    // The zero timeout makes this a poll: with nothing pending it returns -1, which becomes 0.
    const int signal = sigtimedwait(&stops, nullptr, &now);
    return signal > 0 ? signal : 0;
}

int StopSignalBlock::WaitForChildOrStop() {
    const sigset_t held = HeldSignals(true);
    int signal = -1;
    while (signal < 0) {
        signal = sigwaitinfo(&held, nullptr);
        // EINTR means a handler for another signal ran, so the wait resumes; other failures return
        // 0, as an ended child does.
        if (signal < 0 && errno != EINTR) {
            return 0;
        }
    }
    return signal == SIGCHLD ? 0 : signal;
}

const char* StopSignalBlock::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

} // namespace roomfall
