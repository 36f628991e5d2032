/*
 * Turns parsed JSON into game objects with their components in two phases. Reading walks each tree
 * recursively, creates components through the registry and writes plain field values straight into
 * them, while references and calls are only queued, because their targets may come later in the
 * file. Resolving then looks the queued paths up among the roots and fills the slots through saved
 * pointers, so the trees must stay alive and in place between the phases. Faults are collected
 * rather than thrown, so a caller has to check the issues before it uses the trees.
 */
#include "platform/content/ObjectTreeReader.h"

#include "platform/math/Rotation.h"
#include "platform/scene/ComponentRegistry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace roomfall {

using nlohmann::json;

namespace {

const char* KindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "a boolean";
    case FieldKind::Int:
        return "an integer";
    case FieldKind::Float:
        return "a number";
    case FieldKind::String:
        return "a string";
    case FieldKind::Vec3:
        return "an array of three numbers";
    case FieldKind::Enum:
        return "a value name";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        return "an object path or null";
    case FieldKind::CallList:
        return "an array of calls";
    }
    return "a value";
}

// A key as one token of a JSON pointer: '~' becomes "~0" and '/' becomes "~1".
std::string EscapePointer(const std::string& key) {
    std::string escaped;
    for (char c : key) {
        // Each source character is replaced once, so the '~' put in for a '/' is not escaped
        // again: "a/b~c" becomes "a~1b~0c".
        escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return escaped;
}

// The cast is unchecked, so T has to match the storage behind the field; ReadField picks it from
// the field's kind.
template <class T> T& At(const FieldInfo& field, Component& component) {
    return *static_cast<T*>(field.Address(component));
}

} // namespace

ObjectTreeReader::ObjectTreeReader(const ComponentRegistry& registry, std::string fileName)
    : _registry(registry), _fileName(std::move(fileName)) {
}

ObjectTreeReader::~ObjectTreeReader() = default;

void ObjectTreeReader::Fail(const std::string& pointer, std::string message) {
    _issues.push_back({_fileName, pointer, std::move(message)});
}

// Leaves `out` untouched on failure, so a field keeps the value it had. Integers pass as numbers
// too.
bool ObjectTreeReader::ReadVec3(const json& value, const std::string& pointer, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        Fail(pointer, "expected an array of three numbers");
        return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

// Returns null only when the value is not an object or has no usable name. A later fault is
// recorded and the object is still returned, so one pass can report several faults in the same
// tree.
std::unique_ptr<GameObject> ObjectTreeReader::ReadObject(const json& value, const std::string& pointer) {
    if (!value.is_object()) {
        Fail(pointer, "expected an object");
        return nullptr;
    }
    // The constructor needs the name, and the loop below meets members in key order rather than
    // file order, so the name is fetched first.
    auto nameIt = value.find("name");
    if (nameIt == value.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        Fail(pointer + "/name", "expected the object's name as a non-empty string");
        return nullptr;
    }
    auto object = std::make_unique<GameObject>(nameIt->get<std::string>());
    for (const auto& [key, member] : value.items()) {
        std::string at = pointer + "/" + EscapePointer(key);
        if (key == "name") {
            continue;
        } else if (key == "tag") {
            member.is_string() ? object->SetTag(member.get<std::string>()) : Fail(at, "expected a string");
        } else if (key == "layer") {
            // The 64-bit comparison comes before the narrowing to int, so a number such as
            // 4294967297 is refused instead of wrapping to 1.
            if (member.is_number_integer() && member.get<std::int64_t>() >= 0 &&
                member.get<std::int64_t>() <= 31) {
                object->SetLayer(member.get<int>());
            } else {
                Fail(at, "expected a layer number from 0 to 31");
            }
        } else if (key == "active") {
            member.is_boolean() ? object->SetActive(member.get<bool>()) : Fail(at, "expected a boolean");
        } else if (key == "position" || key == "rotation" || key == "scale") {
            glm::vec3 vector;
            if (!ReadVec3(member, at, vector)) {
                continue;
            }
            Transform& transform = object->GetTransform();
            if (key == "position") {
                transform.SetLocalPosition(vector);
            } else if (key == "rotation") {
                transform.SetLocalRotation(FromEulerDegrees(vector));
            } else {
                transform.SetLocalScale(vector);
            }
        } else if (key == "components") {
            if (!member.is_array()) {
                Fail(at, "expected an array of components");
                continue;
            }
            for (std::size_t index = 0; index < member.size(); ++index) {
                ReadComponent(*object, member[index], at + "/" + std::to_string(index));
            }
        } else if (key == "children") {
            if (!member.is_array()) {
                Fail(at, "expected an array of objects");
                continue;
            }
            for (std::size_t index = 0; index < member.size(); ++index) {
                // A child that cannot be built is dropped and its siblings are still read. The
                // index is that of the array, so a fault in the third child is placed under
                // "children/2" even when the first was dropped.
                if (auto child = ReadObject(member[index], at + "/" + std::to_string(index))) {
                    object->AddChild(std::move(child));
                }
            }
        } else {
            Fail(at, "unknown field '" + key + "' of an object");
        }
    }
    return object;
}

void ObjectTreeReader::ReadComponent(GameObject& object, const json& value, const std::string& pointer) {
    if (!value.is_object()) {
        Fail(pointer, "expected a component object");
        return;
    }
    auto typeIt = value.find("type");
    if (typeIt == value.end() || !typeIt->is_string()) {
        Fail(pointer + "/type", "expected the component's type name");
        return;
    }
    const TypeInfo* type = _registry.Find(typeIt->get<std::string>());
    if (!type) {
        Fail(pointer + "/type", "unknown component type '" + typeIt->get<std::string>() + "'");
        return;
    }
    // The component is attached before its fields are read, so the object owns it and the slots
    // queued by ReadField point into the component that stays in the tree. A faulty field leaves
    // it attached.
    Component& component = object.AttachComponent(type->Create());
    for (const auto& [key, member] : value.items()) {
        std::string at = pointer + "/" + EscapePointer(key);
        if (key == "type") {
            continue;
        }
        if (key == "enabled") {
            member.is_boolean() ? component.SetEnabled(member.get<bool>()) : Fail(at, "expected a boolean");
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (!field) {
            Fail(at, "unknown field '" + key + "' of " + type->Name);
            continue;
        }
        ReadField(component, *field, member, at);
    }
}

// Writes one value into the component's own memory. A value of the wrong kind leaves the field as
// it was; references and calls go to the pending lists for ResolveReferences.
void ObjectTreeReader::ReadField(Component& component, const FieldInfo& field, const json& value,
                                 const std::string& pointer) {
    auto wrongType = [&] { Fail(pointer, std::string("expected ") + KindName(field.Kind)); };
    switch (field.Kind) {
    case FieldKind::Bool:
        value.is_boolean() ? void(At<bool>(field, component) = value.get<bool>()) : wrongType();
        return;
    case FieldKind::Int:
        // A number written as 1.0 is not an integer here, and 3000000000 is over the limit of a
        // 32-bit int, so both are faults.
        if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            At<int>(field, component) = value.get<int>();
        } else {
            wrongType();
        }
        return;
    case FieldKind::Float:
        if (value.is_number() && std::isfinite(value.get<double>())) {
            At<float>(field, component) = value.get<float>();
        } else {
            wrongType();
        }
        return;
    case FieldKind::String:
        value.is_string() ? void(At<std::string>(field, component) = value.get<std::string>()) : wrongType();
        return;
    case FieldKind::Vec3:
        ReadVec3(value, pointer, At<glm::vec3>(field, component));
        return;
    case FieldKind::Enum: {
        if (!value.is_string()) {
            wrongType();
            return;
        }
        // The stored number is the position of the name in EnumNames, so the third name stores 2
        // and the list has to follow the order of the enum's values.
        for (std::size_t index = 0; index < field.EnumNames.size(); ++index) {
            if (field.EnumNames[index] == value.get<std::string>()) {
                At<std::int32_t>(field, component) = static_cast<std::int32_t>(index);
                return;
            }
        }
        std::string names;
        for (const std::string& name : field.EnumNames) {
            names += (names.empty() ? "" : ", ") + name;
        }
        Fail(pointer, "unknown value '" + value.get<std::string>() + "'; expected one of " + names);
        return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        // Null leaves the slot as it is, with no fault and nothing to resolve.
        if (value.is_null()) {
            return;
        }
        if (!value.is_string()) {
            wrongType();
            return;
        }
        // The slot's address is kept, so the component must not be moved or destroyed before
        // ResolveReferences has run.
        _references.push_back({&At<RefBase>(field, component), &field, value.get<std::string>(), pointer});
        return;
    case FieldKind::CallList: {
        if (!value.is_array()) {
            wrongType();
            return;
        }
        auto& calls = At<std::vector<MethodCall>>(field, component);
        calls.resize(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            const json& entry = value[index];
            std::string at = pointer + "/" + std::to_string(index);
            // The presence checks come first because indexing a constant JSON object with a
            // missing key is undefined. A malformed entry keeps its place in the vector but is
            // neither filled nor queued.
            if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
                !entry.contains("method") || !entry["method"].is_string()) {
                Fail(at, "expected a call with a \"target\" path and a \"method\" name");
                continue;
            }
            for (const auto& [key, member] : entry.items()) {
                if (key != "target" && key != "method" && key != "argument") {
                    Fail(at + "/" + EscapePointer(key), "unknown field '" + key + "' of a call");
                }
            }
            calls[index].Method = entry["method"].get<std::string>();
            if (entry.contains("argument")) {
                if (entry["argument"].is_number()) {
                    calls[index].Argument = entry["argument"].get<float>();
                } else {
                    Fail(at + "/argument", "expected a number");
                }
            }
            // The vector is not resized again, so the address of each call stays put.
            _calls.push_back({&calls[index], entry["target"].get<std::string>(), at});
        }
        return;
    }
    }
}

// For "Canvas/Menu/Start" the root name is "Canvas" and FindChild gets "Menu/Start"; a path
// without a slash names a root itself. The first root with the name decides the result, so a later
// root of the same name is not searched.
GameObject* ObjectTreeReader::FindByPath(const std::vector<GameObject*>& roots,
                                         const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->Name() == rootName) {
            return slash == std::string::npos ? root
                                              : root->FindChild(std::string_view(path).substr(slash + 1));
        }
    }
    return nullptr;
}

// Runs after the last tree is read, since a path may lead into a different root than the one that
// holds the reference. An entry that fails adds a fault and the rest are still resolved.
void ObjectTreeReader::ResolveReferences(const std::vector<GameObject*>& roots) {
    for (const PendingReference& reference : _references) {
        GameObject* target = FindByPath(roots, reference.Path);
        if (!target) {
            Fail(reference.Pointer, "no object at path '" + reference.Path + "'");
        } else if (reference.Field->Kind == FieldKind::ObjectRef) {
            reference.Slot->Assign(target);
        } else if (Component* component = reference.Field->FindTarget(*target)) {
            reference.Slot->Assign(component);
        } else {
            Fail(reference.Pointer,
                 "object '" + reference.Path + "' has no component of the referenced type");
        }
    }
    for (const PendingCall& call : _calls) {
        GameObject* target = FindByPath(roots, call.Path);
        if (!target) {
            Fail(call.Pointer + "/target", "no object at path '" + call.Path + "'");
            continue;
        }
        bool found = false;
        // Components are tried in order, and the first whose registered type has the method
        // settles the check. Unregistered components are passed over.
        for (const auto& component : target->Components()) {
            const TypeInfo* type = _registry.Find(std::type_index(typeid(*component)));
            const MethodInfo* method = type ? type->FindMethod(call.Call->Method) : nullptr;
            if (method) {
                found = true;
                if (method->Call && call.Call->Argument) {
                    Fail(call.Pointer + "/argument", "method '" + call.Call->Method + "' takes no argument");
                }
                break;
            }
        }
        if (!found) {
            Fail(call.Pointer + "/method",
                 "object '" + call.Path + "' has no method '" + call.Call->Method + "'");
        }
        // The call stores the object, not the component found above. It is stored even after a
        // method fault, which the issues already hold.
        call.Call->Target.Assign(target);
    }
    // Emptying both lists keeps a later call from writing through these pointers again.
    _references.clear();
    _calls.clear();
}

} // namespace roomfall
