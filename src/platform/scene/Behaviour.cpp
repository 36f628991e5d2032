/*
 * Connects a behaviour with its scene's routine scheduler and timed calls. Started routines sit in
 * a doubly linked list threaded through their own promises, so linking and unlinking allocate
 * nothing. Stopping a routine takes it off the list and marks it as stopped; the coroutine itself
 * is not destroyed here. Starting routines and every timed call method need the behaviour to be in
 * a scene, since GetScene throws otherwise.
 */
#include "scene/Behaviour.h"

#include "scene/Scene.h"

namespace roomfall {

Behaviour::~Behaviour() {
    StopAllRoutines();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return GetScene().Routines().Start(*this, std::move(routine));
}

// An id that is not on this behaviour's list is ignored.
void Behaviour::StopRoutine(RoutineId id) {
    for (Routine::promise_type* routine = _routines; routine; routine = routine->Next) {
        if (routine->Id == id) {
            UnlinkRoutine(*routine);
            routine->Stopped = true;
            return;
        }
    }
}

void Behaviour::StopAllRoutines() {
    // Each unlink moves the head on to the next routine, which ends the loop.
    while (_routines) {
        Routine::promise_type* routine = _routines;
        UnlinkRoutine(*routine);
        routine->Stopped = true;
    }
}

// New routines go to the front, so the list runs from newest to oldest.
void Behaviour::LinkRoutine(Routine::promise_type& routine) {
    routine.Previous = nullptr;
    routine.Next = _routines;
    if (_routines) {
        _routines->Previous = &routine;
    }
    _routines = &routine;
}

// The routine must be on this behaviour's list: one without a Previous is taken for the head, so
// passing one already unlinked would empty the list.
void Behaviour::UnlinkRoutine(Routine::promise_type& routine) {
    if (routine.Previous) {
        routine.Previous->Next = routine.Next;
    } else {
        _routines = routine.Next;
    }
    if (routine.Next) {
        routine.Next->Previous = routine.Previous;
    }
    routine.Previous = nullptr;
    routine.Next = nullptr;
}

void Behaviour::Invoke(std::string_view method, float delay) {
    GetScene().TimedCalls().Schedule(*this, method, delay);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float period) {
    GetScene().TimedCalls().ScheduleRepeating(*this, method, delay, period);
}

void Behaviour::CancelInvoke(std::string_view method) {
    GetScene().TimedCalls().Cancel(*this, method);
}

void Behaviour::CancelInvoke() {
    GetScene().TimedCalls().CancelAll(*this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return GetScene().TimedCalls().IsScheduled(*this, method);
}

} // namespace roomfall
