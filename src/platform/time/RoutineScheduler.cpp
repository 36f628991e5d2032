#include "time/RoutineScheduler.h"

#include "scene/Behaviour.h"
#include "scene/GameObject.h"
#include "time/Time.h"

namespace roomfall {

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!owner.Owner().ActiveInHierarchy()) {
        handle.destroy();
        return 0;
    }
    auto& promise = handle.promise();
    promise.Owner = &owner;
    promise.Id = _nextId++;
    owner.LinkRoutine(promise);
    RoutineId id = promise.Id;
    return Resume(handle) ? id : 0;
}

void RoutineScheduler::Queue(Routine::Handle handle, RoutineWait wait, float duration) {
    auto& promise = handle.promise();
    promise.Wait = wait;
    promise.WaitFrame = _time.FrameCount();
    switch (wait) {
    case RoutineWait::PhysicsTick:
        _physicsTick.push_back(handle);
        return;
    case RoutineWait::EndOfFrame:
        _endOfFrame.push_back(handle);
        return;
    case RoutineWait::ScaledSeconds:
        promise.WakeAt = _time.Now() + Time::DurationSeconds(duration);
        break;
    case RoutineWait::RealSeconds:
        promise.WakeAt = _time.RealNow() + Time::DurationSeconds(duration);
        break;
    case RoutineWait::FrameTime:
        promise.FrameTimeCounted = _time.DeltaTime();
        promise.FrameTimeGoal = duration;
        break;
    case RoutineWait::NextFrame:
        break;
    }
    _frame.push_back(handle);
}

bool RoutineScheduler::IsDue(Routine::promise_type& routine) const {
    // A wait begun in a frame tick, a physics tick or a timed call is already queued when the
    // frame's routines run; it still ends in a later frame.
    const bool laterFrame = _time.FrameCount() > routine.WaitFrame;
    switch (routine.Wait) {
    case RoutineWait::NextFrame:
        return laterFrame;
    case RoutineWait::ScaledSeconds:
        return laterFrame && _time.Now() + Time::Tolerance >= routine.WakeAt;
    case RoutineWait::RealSeconds:
        return laterFrame && _time.RealNow() + Time::Tolerance >= routine.WakeAt;
    case RoutineWait::FrameTime:
        // A wait on frame time stands still while the game is paused, even one whose time was
        // used up in the last frame before the pause: an enemy's blow or shot due then waits for
        // the game to go on, instead of landing behind an open upgrade offer or shop panel.
        if (!laterFrame || _time.TimeScale() == 0.0f) {
            return false;
        }
        if (routine.FrameTimeCounted < routine.FrameTimeGoal) {
            routine.FrameTimeCounted += _time.DeltaTime();
            return false;
        }
        return true;
    case RoutineWait::PhysicsTick:
    case RoutineWait::EndOfFrame:
        break;
    }
    return true;
}

void RoutineScheduler::ResumeQueue(std::vector<Routine::Handle>& queue) {
    _resuming.swap(queue);
    for (Routine::Handle handle : _resuming) {
        auto& promise = handle.promise();
        if (promise.Stopped) {
            handle.destroy();
        } else if (!IsDue(promise)) {
            queue.push_back(handle);
        } else {
            Resume(handle);
        }
    }
    _resuming.clear();
}

bool RoutineScheduler::Resume(Routine::Handle handle) {
    try {
        handle.resume();
    } catch (...) {
        auto& promise = handle.promise();
        if (!promise.Stopped) {
            promise.Owner->UnlinkRoutine(promise);
        }
        handle.destroy();
        throw;
    }
    if (handle.done()) {
        auto& promise = handle.promise();
        if (!promise.Stopped) {
            promise.Owner->UnlinkRoutine(promise);
        }
        handle.destroy();
        return false;
    }
    return true;
}

void RoutineScheduler::DestroyAll() {
    for (auto* queue : {&_physicsTick, &_frame, &_endOfFrame}) {
        for (Routine::Handle handle : *queue) {
            auto& promise = handle.promise();
            if (!promise.Stopped) {
                promise.Owner->UnlinkRoutine(promise);
            }
            handle.destroy();
        }
        queue->clear();
    }
}

} // namespace roomfall
