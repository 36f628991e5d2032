#pragma once

#include "time/Routine.h"

#include <vector>

namespace roomfall {

class Time;

// Holds every suspended routine of a scene and resumes them at their points of the frame:
// after each physics tick, after the frame ticks (next frame, scaled and real seconds, frame
// time), and at
// the end of the frame. Routines resume in the order they began waiting; a routine that waits
// again while its queue is being resumed is kept for the next pass, and a wait for the next frame
// or for seconds always ends in a later frame than the one it began in.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { DestroyAll(); }

    // Runs the routine up to its first wait. Returns 0 when it finished at once.
    RoutineId Start(Behaviour& owner, Routine routine);
    void Queue(Routine::Handle handle, RoutineWait wait, float duration);

    void ResumeAfterPhysicsTick() { ResumeQueue(_physicsTick); }
    void ResumeFrame() { ResumeQueue(_frame); }
    void ResumeEndOfFrame() { ResumeQueue(_endOfFrame); }

    // Frees every routine without resuming it; used when the scene unloads.
    void DestroyAll();
    std::size_t WaitingCount() const { return _physicsTick.size() + _frame.size() + _endOfFrame.size(); }

private:
    // A wait for frame time counts this frame's delta time when it is not yet due.
    bool IsDue(Routine::promise_type& routine) const;
    void ResumeQueue(std::vector<Routine::Handle>& queue);
    // Returns false when the routine finished, its frame freed.
    bool Resume(Routine::Handle handle);

    const Time& _time;
    RoutineId _nextId = 1;
    std::vector<Routine::Handle> _physicsTick;
    std::vector<Routine::Handle> _frame;
    std::vector<Routine::Handle> _endOfFrame;
    std::vector<Routine::Handle> _resuming;
};

} // namespace roomfall
