#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace roomfall {

class Behaviour;

// What a suspended routine waits for.
enum class RoutineWait { NextFrame, PhysicsTick, EndOfFrame, ScaledSeconds, RealSeconds, FrameTime };

// The waits a routine can `co_await`.
struct NextFrame {};
struct NextPhysicsTick {};
struct EndOfFrame {};
struct Seconds {
    float Duration;
};
struct RealSeconds {
    float Duration;
};
// Frame delta times, counted once a frame in single precision from the frame the wait begins in
// (that frame's delta first), until they add up to Duration; the routine resumes in the next
// frame's step after that. It is the loop
//     for (float elapsed = 0; elapsed < Duration;) { elapsed += DeltaTime(); co_await NextFrame{}; }
// to the frame, so it stands still at time scale 0. A Duration of 0 or less does not wait.
struct FrameSeconds {
    float Duration;
};

using RoutineId = std::uint64_t;

// A stepped routine: a coroutine member function of a behaviour, started with
// Behaviour::StartRoutine and owned by the behaviour that started it. It runs at once up to its first wait,
// and ends when it returns or when its owner's object is destroyed or deactivated. Frames come from the
// scene's frame pool, so a steady stream of routines allocates nothing once the pool is warm.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineWait Wait;
        float Duration;
        bool await_ready() const noexcept { return Wait == RoutineWait::FrameTime && !(Duration > 0.0f); }
        void await_suspend(Handle handle) const;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        template <class Self, class... Args>
        requires std::derived_from<Self, Behaviour>
        static void* operator new(std::size_t size, Self& self, Args&...) {
            return AllocateFrame(self, size);
        }
        static void operator delete(void* frame, std::size_t size) { ReleaseFrame(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }

        WaitAwaiter await_transform(NextFrame) { return {RoutineWait::NextFrame, 0.0f}; }
        WaitAwaiter await_transform(NextPhysicsTick) { return {RoutineWait::PhysicsTick, 0.0f}; }
        WaitAwaiter await_transform(EndOfFrame) { return {RoutineWait::EndOfFrame, 0.0f}; }
        WaitAwaiter await_transform(Seconds wait) { return {RoutineWait::ScaledSeconds, wait.Duration}; }
        WaitAwaiter await_transform(RealSeconds wait) { return {RoutineWait::RealSeconds, wait.Duration}; }
        WaitAwaiter await_transform(FrameSeconds wait) { return {RoutineWait::FrameTime, wait.Duration}; }

        // The behaviour that started the routine; set when it starts.
        Behaviour* Owner = nullptr;
        // Links in the owner's list of live routines.
        promise_type* Previous = nullptr;
        promise_type* Next = nullptr;
        RoutineId Id = 0;
        RoutineWait Wait = RoutineWait::NextFrame;
        double WakeAt = 0.0;
        // A wait for frame time: the frame delta times counted so far, and their goal.
        float FrameTimeCounted = 0.0f;
        float FrameTimeGoal = 0.0f;
        // The frame in which the current wait began.
        std::uint64_t WaitFrame = 0;
        // Set when the owner stops the routine; the scheduler frees the frame when it meets it.
        bool Stopped = false;
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(_handle, other._handle);
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) {
            _handle.destroy();
        }
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}

    static void* AllocateFrame(Behaviour& owner, std::size_t size);
    static void ReleaseFrame(void* frame, std::size_t size);

    Handle _handle;
};

} // namespace roomfall
