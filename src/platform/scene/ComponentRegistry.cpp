/*
 * Keeps the descriptions of registered types, looks them up, and uses them to copy components
 * field by field. Add checks a finished TypeInfo and files it twice: the map by C++ type owns it,
 * and the map by name points at the same object, so the two must stay in step. CopyFields finds
 * the source's description, runs the copy function of the fields in it, then walks the same fields
 * again to redirect references through the caller's remap table. Misuse by the program, such as a
 * duplicate or unregistered type, ends in a std::logic_error.
 */
#include "scene/ComponentRegistry.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace roomfall {

// Searches in declaration order, so the first of two fields with the same name wins.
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

bool TypeInfo::DeclaresTimedCall(std::string_view name) const {
    return std::find(TimedCalls.begin(), TimedCalls.end(), name) != TimedCalls.end();
}

FieldInfo& TypeBuilder::LastField() {
    if (_type.Fields.empty()) {
        throw std::logic_error("type '" + _type.Name + "' qualifies a field before declaring one");
    }
    return _type.Fields.back();
}

namespace {

// A method that takes a float leaves Call empty, so it fails this check just as a missing name
// does.
void CheckTimedCalls(const TypeInfo& type) {
    for (const std::string& name : type.TimedCalls) {
        const MethodInfo* method = type.FindMethod(name);
        if (!method || !method->Call) {
            throw std::logic_error("component type '" + type.Name + "' declares the timed call '" + name +
                                   "' but has no method of that name without arguments");
        }
    }
}

} // namespace

void ComponentRegistry::Add(std::unique_ptr<TypeInfo> type) {
    if (_byName.contains(type->Name) || _byType.contains(type->Type)) {
        throw std::logic_error("component type '" + type->Name + "' registered twice");
    }
    // Runs before either map changes, so a throw here leaves the registry as it was.
    CheckTimedCalls(*type);
    _byName.emplace(type->Name, type.get());
    // Copied out first, so that the key does not refer into the object whose ownership moves in
    // the same call.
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
    // typeid gives the object's actual class, so a derived component is not found under its
    // registered base.
    const TypeInfo* type = Find(std::type_index(typeid(component)));
    if (!type) {
        throw std::logic_error(std::string("component type ") + typeid(component).name() +
                               " is not registered");
    }
    return *type;
}

namespace {

using Remap = std::unordered_map<const Object*, Object*>;

// A target that is not in the map keeps its reference, so a copy still points at objects outside
// the copied set.
void RemapRef(RefBase& ref, const Remap& remap) {
    auto found = remap.find(ref.Raw());
    if (found != remap.end()) {
        ref.Assign(found->second);
    }
}

// Points the references of one instance of `type` at their copies: its own, those of its bound
// calls, those of its lists of objects and those of the structs in its lists.
void RemapReferences(const ComponentRegistry& registry, const TypeInfo& type, void* instance,
                     const Remap& remap) {
    for (const FieldInfo& field : type.Fields) {
        void* value = field.Address(instance);
        if (field.Kind == FieldKind::ObjectRef || field.Kind == FieldKind::ComponentRef) {
            RemapRef(*static_cast<RefBase*>(value), remap);
        } else if (field.Kind == FieldKind::ObjectRefList) {
            for (Ref<GameObject>& ref : *static_cast<std::vector<Ref<GameObject>>*>(value)) {
                RemapRef(ref, remap);
            }
        } else if (field.Kind == FieldKind::CallList) {
            for (MethodCall& call : *static_cast<std::vector<MethodCall>*>(value)) {
                RemapRef(call.Target, remap);
            }
        } else if (field.Kind == FieldKind::StructList && field.ElementType) {
            // Elements of an unregistered struct type are left as copied; registered ones recurse,
            // which also reaches lists nested inside them.
            if (const TypeInfo* element = registry.Find(*field.ElementType)) {
                for (std::size_t index = 0; index < field.ListSize(value); ++index) {
                    RemapReferences(registry, *element, field.ListElement(value, index), remap);
                }
            }
        }
    }
}

} // namespace

std::vector<const TypeInfo*> ComponentRegistry::RecordTypes() const {
    std::vector<const TypeInfo*> records;
    for (const auto& [name, type] : _byName) {
        if (type->Category == TypeCategory::Record) {
            records.push_back(type);
        }
    }
    return records;
}

void ComponentRegistry::CopyFields(const Component& source, Component& target,
                                   const std::unordered_map<const Object*, Object*>& remap) const {
    const TypeInfo& type = TypeOf(source);
    // Converted from Component pointers, because the field accessors cast the void pointer back to
    // Component before reaching the owner type.
    const void* from = &source;
    void* to = &target;
    for (const FieldInfo& field : type.Fields) {
        field.Copy(to, from);
    }
    // Must follow the copying, which would otherwise overwrite the redirected references with the
    // source's own.
    RemapReferences(*this, type, to, remap);
}

} // namespace roomfall
