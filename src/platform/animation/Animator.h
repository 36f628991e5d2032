#pragma once

#include "scene/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace roomfall {

class TypeBuilder;

// The animation state of a character: the name of its animation set and the named parameters
// that game code sets to drive it (floats, bools and triggers). The animator only keeps the
// values; whatever draws the character reads them. A parameter never set reads 0 or false.
//
// A trigger stays set until it is reset, and counts how often it was fired, so a reader can tell
// two shots apart even when nobody reset the trigger in between.
class Animator : public Component {
public:
    static void Describe(TypeBuilder& type);

    // The animation set, such as the one of the gun the character carries.
    const std::string& Controller() const { return _controller; }
    void SetController(std::string controller) { _controller = std::move(controller); }

    // Make a parameter before its first write, reading 0 or false, so that the writes during play
    // find it without allocating. Declaring a parameter that exists keeps its value.
    void DeclareFloat(std::string_view name);
    void DeclareBool(std::string_view name);
    void DeclareTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    int TriggerCount(std::string_view name) const;

private:
    struct Trigger {
        bool Set = false;
        int Count = 0;
    };

    std::string _controller;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, Trigger, std::less<>> _triggers;
};

} // namespace roomfall
