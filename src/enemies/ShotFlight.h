#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"

namespace roomfall {

// The frame loop every enemy shot flies by, straight bullets, arcing shells and missiles alike.
// The flight first sets its shot off, at once when the routine starts; then, while the shot is
// still in the air, the routine waits a frame and, when the shot is still there and the game is
// not paused, moves it one frame's step. The flight ends when a step says so or the shot is gone,
// and then the flight's end runs, however it ended.
//
// A Flight is a value the routine keeps, with
//     bool Launch()              sets the shot off; false when there is nothing to fly
//     bool InAir() const         whether the shot is still in the air (on each pass of the loop)
//     bool ShotExists() const    whether the shot's object still exists (after each wait)
//     bool Step(float delta)     one frame's move and what it meets; true when the flight is over
//     void End()                 what follows the flight
template <class Flight> Routine FlyShot(Behaviour& host, Flight flight) {
    if (!flight.Launch()) {
        co_return;
    }
    const Time& time = host.GetScene().GetTime();
    while (flight.InAir()) {
        co_await NextFrame{};
        if (!flight.ShotExists() || time.TimeScale() == 0.0f) {
            continue;
        }
        if (flight.Step(time.DeltaTime())) {
            break;
        }
    }
    flight.End();
}

} // namespace roomfall
