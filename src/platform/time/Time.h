#pragma once

#include <cstdint>

namespace roomfall {

// The scene's clocks. Scaled time drives frame ticks, physics ticks, timed calls and scaled
// waits; real time drives real-time waits and keeps going at time scale 0.
//
// A pause is held apart from the scale: while it is held the clocks run at scale 0 whatever the
// scale is set to, and once it is lifted they run at the scale set last. So the game's own stops
// (an offer that gives back the scale it found, a shop that gives back 1) can open and close
// beneath a player's pause without ending it or being ended by it.
class Time {
public:
    static constexpr float PhysicsStep = 0.02f;
    static constexpr double PhysicsStepSeconds = 0.02;
    // Longest scaled step one frame may take, so a stalled frame cannot trigger a burst of
    // physics ticks.
    static constexpr float MaximumDelta = 1.0f / 3.0f;
    // Clock comparisons allow for the rounding of summed frame steps.
    static constexpr double Tolerance = 1e-9;

    // The seconds a float duration stands for on the clocks: the shortest decimal that reads back
    // as the float. 0.1f is 0.100000001490116 s, which the summed frame steps reach a frame after
    // they reach 0.1 s; waits and delays written as 0.1 mean 0.1.
    static double DurationSeconds(float seconds);

    // Inside a physics tick (and the routines resumed after it) this is the physics step.
    float DeltaTime() const { return _inPhysicsTick ? PhysicsStep : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // The scale the clocks run at: 0 while a pause is held, else the scale set last.
    float TimeScale() const { return _paused ? 0.0f : _timeScale; }
    // Sets the scale; during a pause it takes effect once the pause is lifted.
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // The scale set last, which the clocks run at once no pause is held: what a panel that stops
    // the game remembers and gives back, so that a pause held meanwhile is never taken for it.
    float UnpausedTimeScale() const { return _timeScale; }
    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

    double Now() const { return _now; }
    double RealNow() const { return _realNow; }
    std::uint64_t FrameCount() const { return _frameCount; }

    // Advances the clocks by one frame of real time; returns how many physics ticks are due.
    int BeginFrame(double realDelta);
    void SetInPhysicsTick(bool inTick) { _inPhysicsTick = inTick; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    bool _paused = false;
    double _now = 0.0;
    double _realNow = 0.0;
    double _physicsBacklog = 0.0;
    std::uint64_t _frameCount = 0;
    bool _inPhysicsTick = false;
};

} // namespace roomfall
