/*
 * Holds named parameters in three separate maps, for floats, bools and triggers, so one name may
 * exist in several of them with unrelated values. Declaring and writing go through Entry, which
 * creates what is absent; the getters go through Read, which never adds an entry.
 */
#include "animation/Animator.h"

#include "scene/ComponentRegistry.h"

namespace roomfall {

namespace {

// The entry of a parameter, made when it is declared or first written; later writes find it
// without allocating.
template <class Value>
Value& Entry(std::map<std::string, Value, std::less<>>& values, std::string_view name) {
    // The transparent comparator std::less<> lets the map be searched by string_view, so a
    // std::string is built only for a new entry.
    auto found = values.find(name);
    if (found == values.end()) {
        found = values.emplace(std::string(name), Value{}).first;
    }
    return found->second;
}

template <class Value>
Value Read(const std::map<std::string, Value, std::less<>>& values, std::string_view name) {
    auto found = values.find(name);
    return found == values.end() ? Value{} : found->second;
}

} // namespace

void Animator::Describe(TypeBuilder& type) {
    type.Field("_controller", &Animator::_controller);
}

void Animator::DeclareFloat(std::string_view name) {
    Entry(_floats, name);
}

void Animator::DeclareBool(std::string_view name) {
    Entry(_bools, name);
}

void Animator::DeclareTrigger(std::string_view name) {
    Entry(_triggers, name);
}

bool Animator::HasParameter(std::string_view name) const {
    return _floats.contains(name) || _bools.contains(name) || _triggers.contains(name);
}

float Animator::GetFloat(std::string_view name) const {
    return Read(_floats, name);
}

void Animator::SetFloat(std::string_view name, float value) {
    Entry(_floats, name) = value;
}

bool Animator::GetBool(std::string_view name) const {
    return Read(_bools, name);
}

void Animator::SetBool(std::string_view name, bool value) {
    Entry(_bools, name) = value;
}

// Count rises even when Set is already true: two calls without a reset leave Set true and Count 2.
void Animator::SetTrigger(std::string_view name) {
    Trigger& trigger = Entry(_triggers, name);
    trigger.Set = true;
    ++trigger.Count;
}

// Clears only Set; Count keeps its value, so readers that compare counts see no false shot.
void Animator::ResetTrigger(std::string_view name) {
    Entry(_triggers, name).Set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return Read(_triggers, name).Set;
}

int Animator::TriggerCount(std::string_view name) const {
    return Read(_triggers, name).Count;
}

} // namespace roomfall
