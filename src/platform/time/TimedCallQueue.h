#pragma once

#include "scene/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

class Behaviour;
class ComponentRegistry;
class Time;
struct MethodInfo;

// Calls of behaviour methods by name after a delay, once or repeating, in scaled time. Due calls
// run in order of their due time, then of scheduling; a call scheduled while the queue runs waits
// for the next frame even when it is due at once. A repeating call that fell behind catches up.
class TimedCallQueue {
public:
    TimedCallQueue(const Time& time, const ComponentRegistry& registry) : _time(time), _registry(registry) {}

    void Schedule(Behaviour& owner, std::string_view method, float delay);
    void ScheduleRepeating(Behaviour& owner, std::string_view method, float delay, float period);
    void Cancel(const Behaviour& owner, std::string_view method);
    void CancelAll(const Behaviour& owner);
    bool IsScheduled(const Behaviour& owner, std::string_view method) const;

    void RunDue();
    void Clear() { _calls.clear(); }

private:
    struct Call {
        Ref<Behaviour> Owner;
        const MethodInfo* Method;
        double DueAt;
        double Period;
        std::uint64_t Sequence;
    };

    void Add(Behaviour& owner, std::string_view method, float delay, float period);

    const Time& _time;
    const ComponentRegistry& _registry;
    std::vector<Call> _calls;
    std::uint64_t _nextSequence = 0;
};

} // namespace roomfall
