#pragma once

#include "content/Record.h"
#include "content/TemplateRef.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/MethodCall.h"
#include "scene/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace roomfall {

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Color,
    Enum,
    ObjectRef,
    // A list of object references, such as the parts a behaviour moves.
    ObjectRefList,
    ComponentRef,
    CallList,
    TemplateRef,
    RecordRef,
    RecordList,
    StringList,
    StructList
};

// One tuning value or reference of a registered type, reachable by name. `Address` takes the
// instance as the type's category base: the Component* of a component, the Record* of a record,
// the struct itself for a plain struct.
struct FieldInfo {
    std::string Name;
    FieldKind Kind;
    std::function<void*(void*)> Address;
    // Copies the value from one instance's field to another's.
    std::function<void(void* target, const void* source)> Copy;
    // Enum fields: the name of each value, indexed by value.
    std::vector<std::string> EnumNames;
    // Component references: the component of the wanted type on an object.
    std::function<Component*(const GameObject&)> FindTarget;
    // Record references and lists: the record type; struct lists: the element type.
    std::optional<std::type_index> ElementType;
    // Struct and record lists: resizing and element access on the field's vector.
    std::function<std::size_t(void* list)> ListSize;
    std::function<void(void* list, std::size_t size)> ResizeList;
    std::function<void*(void* list, std::size_t index)> ListElement;
    // Record references and lists: a record fits the field when it has the wanted type; a
    // fitting record is stored into one reference slot (the field, or an element of the list).
    std::function<bool(const Record&)> AcceptsRecord;
    std::function<void(void* slot, const Record& record)> AssignRecord;
    // References: content must name the target, because the type uses it without looking.
    bool Required = false;
    // Numbers: the range content may give, so that a count, rate or budget cannot run away.
    std::optional<double> Min;
    std::optional<double> Max;

    template <class T> T& Of(Component& component) const { return *static_cast<T*>(Address(&component)); }
};

struct MethodInfo {
    std::string Name;
    std::function<void(Component&)> Call;
    std::function<void(Component&, float)> CallWithFloat;
};

enum class TypeCategory { Component, Record, Struct };

// A component another one relies on finding on the same object.
struct NeededComponent {
    std::type_index Type;
    // The needed type's name in messages, when it is a base type that is not registered itself.
    std::string Name;
    std::function<bool(const GameObject&)> IsPresent;
};

struct TypeInfo {
    std::string Name;
    std::type_index Type;
    TypeCategory Category;
    std::function<std::unique_ptr<Component>()> Create;
    std::function<std::unique_ptr<Record>()> CreateRecord;
    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;
    // Components: the methods, by name, that the type schedules as timed calls on itself.
    std::vector<std::string> TimedCalls;
    // Components: what must stand beside this one on its object.
    std::vector<NeededComponent> Needs;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool DeclaresTimedCall(std::string_view name) const;
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsRecordRef : std::false_type {};
template <class T>
requires std::derived_from<T, Record>
struct IsRecordRef<const T*> : std::true_type {
    using Target = T;
};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };

// The instance pointer a field accessor receives, turned back into the owner type.
template <class Owner> Owner& InstanceAs(void* instance) {
    if constexpr (std::derived_from<Owner, Component>) {
        return static_cast<Owner&>(*static_cast<Component*>(instance));
    } else if constexpr (std::derived_from<Owner, Record>) {
        return static_cast<Owner&>(*static_cast<Record*>(instance));
    } else {
        return *static_cast<Owner*>(instance);
    }
}
// The same for a field's own value: references are reached through their common base.
template <class Value> void* ValueAddress(Value& value) {
    if constexpr (IsRef<Value>::value) {
        return static_cast<RefBase*>(&value);
    } else {
        return &value;
    }
}
} // namespace detail

// What a type declares about itself, once, in its static `Describe(TypeBuilder&)`: its fields
// (tuning values and references) and, for components, the methods that timed calls and bound
// controls may call by name. A base type's Describe can be called from a derived type's.
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& type) : _type(type) {}

    template <class Owner, class Value> TypeBuilder& Field(const char* name, Value Owner::*member) {
        FieldInfo field = MakeField(name, member);
        field.Kind = KindOf<Value>();
        if constexpr (detail::IsRef<Value>::value) {
            using Target = typename detail::IsRef<Value>::Target;
            if constexpr (!std::is_same_v<Target, GameObject>) {
                field.FindTarget = [](const GameObject& object) -> Component* {
                    return object.GetComponent<Target>();
                };
            }
        } else if constexpr (detail::IsRecordRef<Value>::value) {
            DescribeRecordTarget<typename detail::IsRecordRef<Value>::Target>(field);
        } else if constexpr (detail::IsVector<Value>::value) {
            using Element = typename detail::IsVector<Value>::Element;
            if constexpr (detail::IsRecordRef<Element>::value) {
                DescribeRecordTarget<typename detail::IsRecordRef<Element>::Target>(field);
            } else if constexpr (!std::is_same_v<Element, MethodCall> &&
                                 !std::is_same_v<Element, std::string> &&
                                 !std::is_same_v<Element, Ref<GameObject>>) {
                field.ElementType = std::type_index(typeid(Element));
            }
            field.ListSize = [](void* list) { return static_cast<Value*>(list)->size(); };
            field.ResizeList = [](void* list, std::size_t size) { static_cast<Value*>(list)->resize(size); };
            field.ListElement = [](void* list, std::size_t index) -> void* {
                return &(*static_cast<Value*>(list))[index];
            };
        }
        _type.Fields.push_back(std::move(field));
        return *this;
    }

    template <class Owner, class Value>
    requires std::is_enum_v<Value> TypeBuilder& Field(const char* name, Value Owner::*member,
                                                      std::vector<std::string> valueNames) {
        static_assert(sizeof(Value) == sizeof(std::int32_t), "enum fields are 32-bit");
        FieldInfo field = MakeField(name, member);
        field.Kind = FieldKind::Enum;
        field.EnumNames = std::move(valueNames);
        _type.Fields.push_back(std::move(field));
        return *this;
    }

    // The field declared last must be set in content: a reference that may not be left out or null.
    TypeBuilder& Required() {
        LastField().Required = true;
        return *this;
    }

    // The number declared last must lie within [min, max] in content.
    TypeBuilder& Within(double min, double max) {
        FieldInfo& field = LastField();
        field.Min = min;
        field.Max = max;
        return *this;
    }

    // A component of type T (or derived from it) must be on the same object wherever content places
    // this one. A base type that is not registered itself gives its name for messages.
    template <class T> TypeBuilder& Needs(std::string baseName = {}) {
        _type.Needs.push_back({std::type_index(typeid(T)), std::move(baseName),
                               [](const GameObject& object) { return object.GetComponent<T>() != nullptr; }});
        return *this;
    }

    template <class Owner> TypeBuilder& Method(const char* name, void (Owner::*method)()) {
        _type.Methods.push_back({name, [method](Component& c) { (static_cast<Owner&>(c).*method)(); }, {}});
        return *this;
    }

    // The type schedules the method of this name as a timed call on itself. Registering the type
    // checks that such a method without arguments is declared, so a misspelled name stops the
    // program as it starts instead of when the call is first scheduled.
    TypeBuilder& TimedCall(const char* name) {
        _type.TimedCalls.emplace_back(name);
        return *this;
    }

    template <class Owner> TypeBuilder& Method(const char* name, void (Owner::*method)(float)) {
        _type.Methods.push_back(
            {name, {}, [method](Component& c, float value) { (static_cast<Owner&>(c).*method)(value); }});
        return *this;
    }

private:
    FieldInfo& LastField();

    template <class Owner, class Value> static FieldInfo MakeField(const char* name, Value Owner::*member) {
        FieldInfo field;
        field.Name = name;
        field.Address = [member](void* instance) -> void* {
            return detail::ValueAddress(detail::InstanceAs<Owner>(instance).*member);
        };
        field.Copy = [member](void* target, const void* source) {
            detail::InstanceAs<Owner>(target).*member =
                detail::InstanceAs<Owner>(const_cast<void*>(source)).*member;
        };
        return field;
    }

    template <class Target> static void DescribeRecordTarget(FieldInfo& field) {
        field.ElementType = std::type_index(typeid(Target));
        field.AcceptsRecord = [](const Record& record) {
            return dynamic_cast<const Target*>(&record) != nullptr;
        };
        field.AssignRecord = [](void* slot, const Record& record) {
            *static_cast<const Target**>(slot) = &static_cast<const Target&>(record);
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
        } else if constexpr (std::is_same_v<Value, glm::vec4>) {
            return FieldKind::Color;
        } else if constexpr (std::is_same_v<Value, Ref<GameObject>>) {
            return FieldKind::ObjectRef;
        } else if constexpr (std::is_same_v<Value, std::vector<Ref<GameObject>>>) {
            return FieldKind::ObjectRefList;
        } else if constexpr (detail::IsRef<Value>::value) {
            return FieldKind::ComponentRef;
        } else if constexpr (std::is_same_v<Value, std::vector<MethodCall>>) {
            return FieldKind::CallList;
        } else if constexpr (std::is_same_v<Value, TemplateRef>) {
            return FieldKind::TemplateRef;
        } else if constexpr (detail::IsRecordRef<Value>::value) {
            return FieldKind::RecordRef;
        } else if constexpr (detail::IsVector<Value>::value &&
                             detail::IsRecordRef<typename detail::IsVector<Value>::Element>::value) {
            return FieldKind::RecordList;
        } else if constexpr (std::is_same_v<Value, std::vector<std::string>>) {
            return FieldKind::StringList;
        } else if constexpr (detail::IsVector<Value>::value) {
            return FieldKind::StructList;
        } else {
            static_assert(sizeof(Value) == 0, "unsupported field type; enums need their value names");
        }
    }

    TypeInfo& _type;
};

// Every type that content can describe: the component types the scene can build, clone or load
// with their fields and methods, and the record and struct types that fields hold.
class ComponentRegistry {
public:
    template <class T> void Register(std::string name) {
        auto type = MakeType<T>(std::move(name), TypeCategory::Component);
        type->Create = [] { return std::make_unique<T>(); };
        Add(std::move(type));
    }
    template <class T>
    requires std::derived_from<T, Record>
    void RegisterRecord(std::string name) {
        auto type = MakeType<T>(std::move(name), TypeCategory::Record);
        type->CreateRecord = [] { return std::make_unique<T>(); };
        Add(std::move(type));
    }
    template <class T> void RegisterStruct(std::string name) {
        Add(MakeType<T>(std::move(name), TypeCategory::Struct));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The type of a component; throws when its type was never registered.
    const TypeInfo& TypeOf(const Component& component) const;
    // Record types in name order.
    std::vector<const TypeInfo*> RecordTypes() const;

    // Copies every registered field of `source` into `target` (same type), replacing references
    // to objects and components found in `remap` by their copies.
    void CopyFields(const Component& source, Component& target,
                    const std::unordered_map<const Object*, Object*>& remap) const;

private:
    template <class T> static std::unique_ptr<TypeInfo> MakeType(std::string name, TypeCategory category) {
        auto type = std::make_unique<TypeInfo>(
            TypeInfo{std::move(name), std::type_index(typeid(T)), category, {}, {}, {}, {}, {}, {}});
        TypeBuilder builder(*type);
        if constexpr (requires(TypeBuilder & b) { T::Describe(b); }) {
            T::Describe(builder);
        }
        return type;
    }
    void Add(std::unique_ptr<TypeInfo> type);

    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> _byType;
};

} // namespace roomfall
