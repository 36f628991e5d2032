/*
 * Finds the receiver anew on each call: the weak target is read first, then its components are
 * searched in order through the registry.
 */
#include "scene/MethodCall.h"

#include "scene/ComponentRegistry.h"

namespace roomfall {

bool MethodCall::Invoke(const ComponentRegistry& registry) const {
    GameObject* target = Target.Get();
    if (!target) {
        return false;
    }
    for (const auto& component : target->Components()) {
        const TypeInfo* type = registry.Find(std::type_index(typeid(*component)));
        const MethodInfo* method = type ? type->FindMethod(Method) : nullptr;
        if (!method) {
            continue;
        }
        if (method->CallWithFloat) {
            // An unset argument reaches a float method as 0; an argument for a method without a
            // float form is dropped.
            method->CallWithFloat(*component, Argument.value_or(0.0f));
        } else {
            method->Call(*component);
        }
        return true;
    }
    return false;
}

} // namespace roomfall
