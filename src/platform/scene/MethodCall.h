#pragma once

#include "scene/Ref.h"

#include <optional>
#include <string>

namespace roomfall {

class ComponentRegistry;
class GameObject;

// A call bound in content, such as a button's press: the named method of the first component of
// the target object that has one, with an optional float argument.
struct MethodCall {
    Ref<GameObject> Target;
    std::string Method;
    std::optional<float> Argument;

    // Returns false when the target is gone or has no such method.
    bool Invoke(const ComponentRegistry& registry) const;
};

} // namespace roomfall
