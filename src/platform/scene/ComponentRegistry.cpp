#include "platform/scene/ComponentRegistry.h"

#include <cstdint>
#include <stdexcept>

namespace roomfall {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : Fields) {
        if (field.Name == name) {
            return &field;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : Methods) {
        if (method.Name == name) {
            return &method;
        }
    }
    return nullptr;
}

void ComponentRegistry::Add(std::unique_ptr<TypeInfo> type) {
    if (_byName.contains(type->Name) || _byType.contains(type->Type)) {
        throw std::logic_error("component type '" + type->Name + "' registered twice");
    }
    _byName.emplace(type->Name, type.get());
    std::type_index key = type->Type;
    _byType.emplace(key, std::move(type));
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second.get();
}

const TypeInfo& ComponentRegistry::TypeOf(const Component& component) const {
    const TypeInfo* type = Find(std::type_index(typeid(component)));
    if (!type) {
        throw std::logic_error(std::string("component type ") + typeid(component).name() +
                               " is not registered");
    }
    return *type;
}

namespace {

void RemapRef(RefBase& ref, const std::unordered_map<const Object*, Object*>& remap) {
    auto found = remap.find(ref.Raw());
    if (found != remap.end()) {
        ref.Assign(found->second);
    }
}

template <class T> T& At(const FieldInfo& field, Component& component) {
    return *static_cast<T*>(field.Address(component));
}

} // namespace

void ComponentRegistry::CopyFields(const Component& source, Component& target,
                                   const std::unordered_map<const Object*, Object*>& remap) const {
    const TypeInfo& type = TypeOf(source);
    // Fields are read through the same accessors that write them.
    auto& from = const_cast<Component&>(source);
    for (const FieldInfo& field : type.Fields) {
        switch (field.Kind) {
        case FieldKind::Bool:
            At<bool>(field, target) = At<bool>(field, from);
            break;
        case FieldKind::Int:
            At<int>(field, target) = At<int>(field, from);
            break;
        case FieldKind::Float:
            At<float>(field, target) = At<float>(field, from);
            break;
        case FieldKind::String:
            At<std::string>(field, target) = At<std::string>(field, from);
            break;
        case FieldKind::Vec3:
            At<glm::vec3>(field, target) = At<glm::vec3>(field, from);
            break;
        case FieldKind::Enum:
            At<std::int32_t>(field, target) = At<std::int32_t>(field, from);
            break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            RefBase& ref = At<RefBase>(field, target);
            ref = At<RefBase>(field, from);
            RemapRef(ref, remap);
            break;
        }
        case FieldKind::CallList: {
            auto& calls = At<std::vector<MethodCall>>(field, target);
            calls = At<std::vector<MethodCall>>(field, from);
            for (MethodCall& call : calls) {
                RemapRef(call.Target, remap);
            }
            break;
        }
        }
    }
}

} // namespace roomfall
