/*
 * Keeps delayed and repeating method calls in one unsorted list and runs those that are due on the
 * scaled clock. Scheduling resolves the name to a method once, and RunDue then picks the earliest
 * due entry again and again until none is left.
 */
#include "time/TimedCallQueue.h"

#include "scene/Behaviour.h"
#include "scene/ComponentRegistry.h"
#include "time/Time.h"

#include <algorithm>
#include <stdexcept>

namespace roomfall {

namespace {

const MethodInfo& FindCallable(const ComponentRegistry& registry, const Behaviour& owner,
                               std::string_view name) {
    const TypeInfo& type = registry.TypeOf(owner);
    if (!type.DeclaresTimedCall(name)) {
        throw std::invalid_argument(type.Name + " has no timed call '" + std::string(name) + "' declared");
    }
    // Registration checked that every declared timed call names a method without arguments.
    return *type.FindMethod(name);
}

} // namespace

void TimedCallQueue::Schedule(Behaviour& owner, std::string_view method, float delay) {
    Add(owner, method, delay, 0.0f);
}

void TimedCallQueue::Add(Behaviour& owner, std::string_view method, float delay, float period) {
    const MethodInfo& callable = FindCallable(_registry, owner, method);
    _calls.push_back({Ref<Behaviour>(owner), &callable,
                      _time.Now() + Time::DurationSeconds(std::max(delay, 0.0f)),
                      Time::DurationSeconds(period), _nextSequence++});
}

void TimedCallQueue::ScheduleRepeating(Behaviour& owner, std::string_view method, float delay, float period) {
    // The negated test also refuses NaN. A stored period of 0 marks a one-off call.
    if (!(period > 0.0f)) {
        throw std::invalid_argument("repeating call '" + std::string(method) + "' needs a period above 0");
    }
    Add(owner, method, delay, period);
}

// The same method may be queued several times for one owner; all those entries go.
void TimedCallQueue::Cancel(const Behaviour& owner, std::string_view method) {
    std::erase_if(
        _calls, [&](const Call& call) { return call.Owner.Get() == &owner && call.Method->Name == method; });
}

void TimedCallQueue::CancelAll(const Behaviour& owner) {
    std::erase_if(_calls, [&](const Call& call) { return call.Owner.Get() == &owner; });
}

bool TimedCallQueue::IsScheduled(const Behaviour& owner, std::string_view method) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const Call& call) {
        return call.Owner.Get() == &owner && call.Method->Name == method;
    });
}

void TimedCallQueue::RunDue() {
    std::erase_if(_calls, [](const Call& call) { return !call.Owner; });
    // Calls added during this pass get a later number and wait for the next one, so a method that
    // reschedules itself with no delay cannot loop here forever.
    const std::uint64_t scheduledBefore = _nextSequence;
    const double now = _time.Now() + Time::Tolerance;
    while (true) {
        // The search starts afresh each round because the last call may have changed the list and
        // invalidated its iterators. Ties in due time go to the lower sequence number.
        auto next = _calls.end();
        for (auto it = _calls.begin(); it != _calls.end(); ++it) {
            if (it->Owner && it->Sequence < scheduledBefore && it->DueAt <= now &&
                (next == _calls.end() || it->DueAt < next->DueAt ||
                 (it->DueAt == next->DueAt && it->Sequence < next->Sequence))) {
                next = it;
            }
        }
        if (next == _calls.end()) {
            return;
        }
        Behaviour* owner = next->Owner.Get();
        const MethodInfo* method = next->Method;
        // The entry is updated before the call, so the method can cancel its own repeat. Stepping
        // from the due time avoids drift and catches up: with period 0.1, due at 1.0 and now 1.25,
        // it runs for 1.0, 1.1 and 1.2, then waits for 1.3.
        if (next->Period > 0.0) {
            next->DueAt += next->Period;
        } else {
            _calls.erase(next);
        }
        // The call may schedule or cancel calls, so nothing above is used after it.
        method->Call(*owner);
    }
}

} // namespace roomfall
