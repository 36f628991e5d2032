#pragma once

#include "scene/Component.h"
#include "time/Routine.h"

#include <string_view>

namespace roomfall {

// A component with ticks. Beyond creation and destruction it gets a call on its first active
// frame and then, while it is enabled and its object is active, a frame tick, a physics tick and a
// late tick. It can run stepped routines and schedule timed calls of its registered methods.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool HasRoutines() const { return _routines != nullptr; }

    // Timed calls address by its name a method that this behaviour's type declares as a timed
    // call (TypeBuilder::TimedCall); they run in scaled time and end with the behaviour.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

protected:
    virtual void OnStart() {}
    virtual void OnTick() {}
    virtual void OnPhysicsTick() {}
    virtual void OnLateTick() {}

private:
    friend class Scene;
    friend class RoutineScheduler;

    void LinkRoutine(Routine::promise_type& routine);
    void UnlinkRoutine(Routine::promise_type& routine);

    bool _started = false;
    // Position in the scene's list of ticking behaviours, kept by the scene.
    std::size_t _tickIndex = 0;
    Routine::promise_type* _routines = nullptr;
};

} // namespace roomfall
