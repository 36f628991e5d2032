#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MethodCall.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace roomfall {

enum class FieldKind { Bool, Int, Float, String, Vec3, Enum, ObjectRef, ComponentRef, CallList };

// One tuning value or reference of a component type, reachable by name.
struct FieldInfo {
    std::string Name;
    FieldKind Kind;
    std::function<void*(Component&)> Address;
    // Enum fields: the name of each value, indexed by value.
    std::vector<std::string> EnumNames;
    // Component references: the component of the wanted type on an object.
    std::function<Component*(const GameObject&)> FindTarget;
};

struct MethodInfo {
    std::string Name;
    std::function<void(Component&)> Call;
    std::function<void(Component&, float)> CallWithFloat;
};

struct TypeInfo {
    std::string Name;
    std::type_index Type;
    std::function<std::unique_ptr<Component>()> Create;
    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
} // namespace detail

// What a component type declares about itself, once, in its static `Describe(TypeBuilder&)`:
// its fields (tuning values and references) and the methods that timed calls and bound
// controls may call by name. A base type's Describe can be called from a derived type's.
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& type) : _type(type) {}

    template <class Owner, class Value> TypeBuilder& Field(const char* name, Value Owner::*member) {
        FieldInfo field{name, KindOf<Value>(), Address(member), {}, {}};
        if constexpr (detail::IsRef<Value>::value) {
            using Target = typename detail::IsRef<Value>::Target;
            if constexpr (!std::is_same_v<Target, GameObject>) {
                field.FindTarget = [](const GameObject& object) -> Component* {
                    return object.GetComponent<Target>();
                };
            }
        }
        _type.Fields.push_back(std::move(field));
        return *this;
    }

    template <class Owner, class Value>
    requires std::is_enum_v<Value> TypeBuilder& Field(const char* name, Value Owner::*member,
                                                      std::vector<std::string> valueNames) {
        static_assert(sizeof(Value) == sizeof(std::int32_t), "enum fields are 32-bit");
        _type.Fields.push_back({name, FieldKind::Enum, Address(member), std::move(valueNames), {}});
        return *this;
    }

    template <class Owner> TypeBuilder& Method(const char* name, void (Owner::*method)()) {
        _type.Methods.push_back({name, [method](Component& c) { (static_cast<Owner&>(c).*method)(); }, {}});
        return *this;
    }

    template <class Owner> TypeBuilder& Method(const char* name, void (Owner::*method)(float)) {
        _type.Methods.push_back(
            {name, {}, [method](Component& c, float value) { (static_cast<Owner&>(c).*method)(value); }});
        return *this;
    }

private:
    template <class Owner, class Value>
    static std::function<void*(Component&)> Address(Value Owner::*member) {
        return [member](Component& c) -> void* {
            Value& value = static_cast<Owner&>(c).*member;
            // References are reached through their common base.
            if constexpr (detail::IsRef<Value>::value) {
                return static_cast<RefBase*>(&value);
            } else {
                return &value;
            }
        };
    }

    template <class Value> static constexpr FieldKind KindOf() {
        if constexpr (std::is_same_v<Value, bool>) {
            return FieldKind::Bool;
        } else if constexpr (std::is_same_v<Value, int>) {
            return FieldKind::Int;
        } else if constexpr (std::is_same_v<Value, float>) {
            return FieldKind::Float;
        } else if constexpr (std::is_same_v<Value, std::string>) {
            return FieldKind::String;
        } else if constexpr (std::is_same_v<Value, glm::vec3>) {
            return FieldKind::Vec3;
        } else if constexpr (std::is_same_v<Value, Ref<GameObject>>) {
            return FieldKind::ObjectRef;
        } else if constexpr (detail::IsRef<Value>::value) {
            return FieldKind::ComponentRef;
        } else if constexpr (std::is_same_v<Value, std::vector<MethodCall>>) {
            return FieldKind::CallList;
        } else {
            static_assert(sizeof(Value) == 0, "unsupported field type; enums need their value names");
        }
    }

    TypeInfo& _type;
};

// Every component type the scene can build, clone or load, with its fields and methods.
class ComponentRegistry {
public:
    template <class T> void Register(std::string name) {
        auto type = std::make_unique<TypeInfo>(TypeInfo{
            std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, {}, {}});
        TypeBuilder builder(*type);
        if constexpr (requires(TypeBuilder & b) { T::Describe(b); }) {
            T::Describe(builder);
        }
        Add(std::move(type));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The type of a component; throws when its type was never registered.
    const TypeInfo& TypeOf(const Component& component) const;

    // Copies every registered field of `source` into `target` (same type), replacing references
    // to objects and components found in `remap` by their copies.
    void CopyFields(const Component& source, Component& target,
                    const std::unordered_map<const Object*, Object*>& remap) const;

private:
    void Add(std::unique_ptr<TypeInfo> type);

    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> _byType;
};

} // namespace roomfall
