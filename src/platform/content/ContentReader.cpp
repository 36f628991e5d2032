/*
 * Fills objects, components and records from parsed JSON, guided by the field descriptions in the
 * registry, and collects faults instead of stopping at the first. References cannot be set while
 * reading, since their targets may come later, so they are queued with the address of the slot to
 * fill. EndFile settles object paths and calls against the top objects of one file; ResolveNames
 * settles record and template names after the last file. Each file starts with BeginFile, and
 * whatever was read must stay at its address until its queue is settled.
 */
#include "content/ContentReader.h"

#include "math/NumberText.h"
#include "math/Rotation.h"
#include "scene/ComponentRegistry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace roomfall {

using nlohmann::json;

namespace {

const char* Expected(FieldKind kind) {
    // There is no default case, so a compiler can warn when a new kind is left out here.
    switch (kind) {
    case FieldKind::Bool:
        return "expected a boolean";
    case FieldKind::Int:
        return "expected a 32-bit integer";
    case FieldKind::Float:
        return "expected a finite number";
    case FieldKind::String:
        return "expected a string";
    case FieldKind::Vec3:
        return "expected an array of three numbers";
    case FieldKind::Color:
        return "expected a colour as an array of four numbers";
    case FieldKind::Enum:
        return "expected a value name";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        return "expected an object path or null";
    case FieldKind::ObjectRefList:
        return "expected an array of object paths";
    case FieldKind::CallList:
        return "expected an array of calls";
    case FieldKind::TemplateRef:
        return "expected a template name or null";
    case FieldKind::RecordRef:
        return "expected a record name or null";
    case FieldKind::RecordList:
        return "expected an array of record names";
    case FieldKind::StringList:
        return "expected an array of strings";
    case FieldKind::StructList:
        return "expected an array of objects";
    }
    return "unexpected value";
}

// A key as one token of a JSON pointer: '~' becomes "~0" and '/' becomes "~1".
std::string EscapedToken(const std::string& key) {
    std::string escaped;
    for (char c : key) {
        // Each character is replaced once, in a single pass, so the '~' of an inserted "~1" is not
        // escaped again: "a/b~c" becomes "a~1b~0c".
        escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return escaped;
}

// A number within the range of the float it is stored in (1e39 is beyond it).
bool IsFiniteFloat(const json& value) {
    return value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// The length must match exactly; a longer array is refused rather than cut.
bool IsNumberArray(const json& value, std::size_t size) {
    if (!value.is_array() || value.size() != size) {
        return false;
    }
    for (const json& item : value) {
        if (!IsFiniteFloat(item)) {
            return false;
        }
    }
    return true;
}

// A number as content writes it: whole numbers without a fraction, others in the shortest form.
std::string BoundText(double value) {
    // IsWithinBounds passes infinity for a bound that is not set, and casting that to an integer
    // would be undefined.
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Below 1e15 a double holds whole numbers exactly and they fit a long long, so 100.0 is
    // written "100" while 0.5 goes on to ExactText.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    return ExactText(value);
}

// Called before each child is added, so four children cost up to 0 + 1 + 2 + 3 = 6 comparisons.
// MaxChildren keeps this growth in check.
bool HasChildNamed(const GameObject& object, const std::string& name) {
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        if (object.Child(index).Name() == name) {
            return true;
        }
    }
    return false;
}

// Adds one token to a JSON pointer for as long as it lives, so the objects of a nested chain share
// one pointer text instead of each holding a copy as long as its depth.
class PointerToken {
public:
    // The old length is noted before the token is added. With "/children" it is 9; the text
    // becomes "/children/2" and is cut back to 9 characters at the end of the scope, on an early
    // return too. Tokens must therefore end in the reverse order of their making, as nested scopes
    // do.
    PointerToken(std::string& pointer, const std::string& token) : _pointer(pointer), _size(pointer.size()) {
        _pointer += '/';
        _pointer += token;
    }
    ~PointerToken() { _pointer.resize(_size); }
    // A copy would cut the shared text a second time, at a moment when it may hold other tokens.
    PointerToken(const PointerToken&) = delete;
    PointerToken& operator=(const PointerToken&) = delete;

private:
    std::string& _pointer;
    std::size_t _size;
};

// The first part of a path names a top object and the rest is left to FindChild. For
// "Room/Door/Hinge" the slash is at 4, so the root is "Room" and the search goes on with
// "Door/Hinge". A path without a slash means the top object itself. The first root of that name
// decides, which is why top names in a scene must differ.
GameObject* FindByPath(const std::vector<GameObject*>& roots, const std::string& path) {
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

} // namespace

ContentReader::ContentReader(const ComponentRegistry& registry) : _registry(registry) {
}

ContentReader::~ContentReader() = default;

void ContentReader::BeginFile(std::string fileName) {
    _fileName = std::move(fileName);
}

// Only records the fault and returns, so the caller has to leave or skip the value itself. The
// file name is the one set last, by BeginFile or by ResolveNames.
void ContentReader::Fail(const std::string& pointer, std::string message) {
    _issues.push_back({_fileName, pointer, std::move(message)});
}

std::unique_ptr<GameObject> ContentReader::ReadObject(const json& value, const std::string& pointer) {
    // From here on the nested reads share this one text, and each level adds and removes its own
    // tokens.
    _pointer = pointer;
    return ReadObjectAtPointer(value, 0);
}

// Returns null only before anything has been read into an object, so no queued address can point
// into one that was dropped. Later faults are recorded and the object is kept, which lets one run
// report them all.
std::unique_ptr<GameObject> ContentReader::ReadObjectAtPointer(const json& value, int depth) {
    if (!value.is_object()) {
        Fail(_pointer, "expected an object");
        return nullptr;
    }
    auto nameIt = value.find("name");
    if (nameIt == value.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        Fail(_pointer + "/name", "expected the object's name as a non-empty string");
        return nullptr;
    }
    // The name is needed to build the object, so it is looked up ahead of the loop, which then
    // passes over it.
    auto object = std::make_unique<GameObject>(nameIt->get<std::string>());
    // Each component read with its index, to check what it needs once all are on the object.
    std::vector<std::pair<const TypeInfo*, std::size_t>> components;
    for (const auto& [key, member] : value.items()) {
        // With the key already added, the steps below can report at the shared pointer and so name
        // the faulty member. The key is escaped because it comes from the file and may hold a
        // slash.
        const PointerToken at(_pointer, EscapedToken(key));
        if (key == "name") {
            continue;
        } else if (key == "tag" || key == "layer" || key == "active") {
            ReadObjectFlag(*object, key, member);
        } else if (key == "position" || key == "rotation" || key == "scale") {
            ReadTransformValue(object->GetTransform(), key, member);
        } else if (key == "components") {
            ReadComponents(*object, member, components);
        } else if (key == "children") {
            ReadChildren(*object, member, depth);
        } else {
            Fail(_pointer, "unknown field '" + key + "' of an object");
        }
    }
    // The key tokens are gone by now, so the pointer is that of the object again. The index is the
    // place in the file's array, so the component at entry 1 is still reported as "/components/1"
    // when entry 0 failed.
    for (const auto& [type, index] : components) {
        CheckNeeds(*object, *type, _pointer + "/components/" + std::to_string(index));
    }
    return object;
}

void ContentReader::ReadObjectFlag(GameObject& object, const std::string& key, const json& member) {
    if (key == "tag") {
        member.is_string() ? object.SetTag(member.get<std::string>()) : Fail(_pointer, "expected a string");
    } else if (key == "layer") {
        // An unsigned number beyond 63 bits turns negative as a signed one (18446744073709551615
        // becomes -1), so the lower bound refuses it before the narrower read below.
        if (member.is_number_integer() && member.get<std::int64_t>() >= 0 &&
            member.get<std::int64_t>() <= 31) {
            object.SetLayer(member.get<int>());
        } else {
            Fail(_pointer, "expected a layer number from 0 to 31");
        }
    } else {
        member.is_boolean() ? object.SetActive(member.get<bool>()) : Fail(_pointer, "expected a boolean");
    }
}

// A refused value leaves that part of the transform as the new object had it. The caller passes
// "position", "rotation" or "scale", and the last branch relies on this.
void ContentReader::ReadTransformValue(Transform& transform, const std::string& key, const json& member) {
    if (!IsNumberArray(member, 3)) {
        Fail(_pointer, "expected an array of three numbers");
        return;
    }
    glm::vec3 vector(member[0].get<float>(), member[1].get<float>(), member[2].get<float>());
    if (key == "position") {
        // The limit is inclusive and applies to each axis alone, so an offset along a diagonal may
        // be longer than MaxPositionOffset.
        if (std::fabs(vector.x) > MaxPositionOffset || std::fabs(vector.y) > MaxPositionOffset ||
            std::fabs(vector.z) > MaxPositionOffset) {
            Fail(_pointer,
                 "a position lies at most " + BoundText(MaxPositionOffset) + " from its parent on each axis");
            return;
        }
        transform.SetLocalPosition(vector);
    } else if (key == "rotation") {
        // Content gives angles in degrees, while the transform takes the rotation made from them.
        transform.SetLocalRotation(FromEulerDegrees(vector));
    } else {
        transform.SetLocalScale(vector);
    }
}

void ContentReader::ReadComponents(GameObject& object, const json& member,
                                   std::vector<std::pair<const TypeInfo*, std::size_t>>& components) {
    if (!member.is_array()) {
        Fail(_pointer, "expected an array of components");
        return;
    }
    if (!IsShortList(member, _pointer)) {
        return;
    }
    for (std::size_t index = 0; index < member.size(); ++index) {
        const PointerToken component(_pointer, std::to_string(index));
        // An entry that fails adds nothing to the list, and reading goes on with the next one.
        if (const TypeInfo* type = ReadComponent(object, member[index], _pointer)) {
            components.emplace_back(type, index);
        }
    }
}

void ContentReader::ReadChildren(GameObject& object, const json& member, int depth) {
    if (!member.is_array()) {
        Fail(_pointer, "expected an array of objects");
        return;
    }
    // The top object has depth 0. If the limit were 3, objects at depths 0 to 2 could have
    // children and one at depth 3 could not. Testing before the recursion also bounds how deep the
    // calls go.
    if (depth >= MaxObjectDepth) {
        Fail(_pointer, "objects nest at most " + std::to_string(MaxObjectDepth) +
                           " levels below the top object of a file");
        return;
    }
    if (member.size() > MaxChildren) {
        Fail(_pointer, "an object holds at most " + std::to_string(MaxChildren) + " children; this one " +
                           std::to_string(member.size()));
        return;
    }
    for (std::size_t index = 0; index < member.size(); ++index) {
        const PointerToken childAt(_pointer, std::to_string(index));
        if (auto child = ReadObjectAtPointer(member[index], depth + 1)) {
            // Only children already added are compared, so of two equal names the later one is
            // reported.
            if (HasChildNamed(object, child->Name())) {
                Fail(_pointer + "/name",
                     "a sibling is already named '" + child->Name() + "'; a path could not tell them apart");
            }
            // The child is added even when its name is taken. Its references are queued with
            // addresses inside it, and EndFile would write to freed memory if it were dropped
            // here.
            object.AddChild(std::move(child));
        }
    }
}

const TypeInfo* ContentReader::ReadComponent(GameObject& object, const json& value,
                                             const std::string& pointer) {
    if (!value.is_object()) {
        Fail(pointer, "expected a component object");
        return nullptr;
    }
    auto typeIt = value.find("type");
    if (typeIt == value.end() || !typeIt->is_string()) {
        Fail(pointer + "/type", "expected the component's type name");
        return nullptr;
    }
    const TypeInfo* type = _registry.Find(typeIt->get<std::string>());
    // Records and other described types can be found by name as well, so the category is tested
    // too.
    if (!type || type->Category != TypeCategory::Component) {
        Fail(pointer + "/type", "unknown component type '" + typeIt->get<std::string>() + "'");
        return nullptr;
    }
    // The component is attached before its fields are read, so queued slots are addresses in the
    // component that stays on the object.
    Component& component = object.AttachComponent(type->Create());
    if (auto enabled = value.find("enabled"); enabled != value.end()) {
        enabled->is_boolean() ? component.SetEnabled(enabled->get<bool>())
                              : Fail(pointer + "/enabled", "expected a boolean");
    }
    // The two keys handled above are passed as reserved, or ReadFields would report them as
    // unknown fields.
    ReadFields(*type, &component, value, pointer, {"type", "enabled"});
    // The type is returned even if some fields were faulty, so the needs of the component are
    // still checked.
    return type;
}

void ContentReader::CheckNeeds(const GameObject& object, const TypeInfo& type, const std::string& pointer) {
    for (const NeededComponent& need : type.Needs) {
        if (!need.IsPresent(object)) {
            // The fault names the needed type as the registry knows it, and falls back to the name
            // in the need when it is not registered.
            const TypeInfo* needed = _registry.Find(need.Type);
            Fail(pointer + "/type",
                 type.Name + " needs a " + (needed ? needed->Name : need.Name) + " on the same object");
        }
    }
}

void ContentReader::ReadRecord(const TypeInfo& type, Record& record, const json& value) {
    if (!value.is_object()) {
        Fail("", "expected a " + type.Name + " record as a JSON object");
        return;
    }
    // An empty pointer stands for the top of the document. No key is reserved: the record's name
    // comes from its file, not from a field.
    ReadFields(type, &record, value, "", {});
}

// Makes two passes: over the keys of the file, to fill fields and catch unknown ones, then over
// the fields of the type, to catch required ones left out. The instance is a component, a record
// or a list element behind an untyped pointer, so it must be of the given type for the field's
// Address to find the right slot.
void ContentReader::ReadFields(const TypeInfo& type, void* instance, const json& value,
                               const std::string& pointer, std::initializer_list<const char*> reserved) {
    for (const auto& [key, member] : value.items()) {
        bool isReserved = false;
        for (const char* name : reserved) {
            isReserved = isReserved || key == name;
        }
        if (isReserved) {
            continue;
        }
        std::string at = pointer + "/" + EscapedToken(key);
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            Fail(at, "unknown field '" + key + "' of " + type.Name);
            continue;
        }
        // ReadField queues object references without an owner, and the loop after it fills that in
        // for the entries added since. For a list of structs the inner ReadFields has already
        // marked its entries with the element type, so the outer call leaves those alone. EndFile
        // reads the owner's name when a path leads nowhere, so no entry may be left without one.
        const std::size_t pendingBefore = _objects.size();
        ReadField(*field, field->Address(instance), member, at);
        for (std::size_t index = pendingBefore; index < _objects.size(); ++index) {
            if (!_objects[index].Owner) {
                _objects[index].Owner = &type;
            }
        }
    }
    for (const FieldInfo& field : type.Fields) {
        if (!field.Required) {
            continue;
        }
        auto member = value.find(field.Name);
        if (member == value.end()) {
            Fail(pointer + "/" + EscapedToken(field.Name),
                 "missing the required field '" + field.Name + "' of " + type.Name);
        } else if (member->is_null()) {
            Fail(pointer + "/" + EscapedToken(field.Name),
                 "the field '" + field.Name + "' of " + type.Name + " is required and cannot be null");
        }
    }
}

// Sends the value to the reader for its kind. The slot is cast by kind alone, so the field's kind
// must match the type of the member it describes.
void ContentReader::ReadField(const FieldInfo& field, void* slot, const json& value,
                              const std::string& pointer) {
    // Vectors are left out of the length limit because they demand an exact size and have their
    // own message. Other arrays are tested here, before a list is resized to hold them.
    const bool isVector = field.Kind == FieldKind::Vec3 || field.Kind == FieldKind::Color;
    if (value.is_array() && !isVector && !IsShortList(value, pointer)) {
        return;
    }
    switch (field.Kind) {
    case FieldKind::Bool:
    case FieldKind::String:
    case FieldKind::Vec3:
    case FieldKind::Color:
        if (!ReadPlainValue(field.Kind, slot, value)) {
            Fail(pointer, Expected(field.Kind));
        }
        return;
    case FieldKind::Int:
    case FieldKind::Float:
        ReadNumber(field, slot, value, pointer);
        return;
    case FieldKind::Enum:
        ReadEnum(field, slot, value, pointer);
        return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::TemplateRef:
    case FieldKind::RecordRef:
        ReadReference(field, slot, value, pointer);
        return;
    case FieldKind::ObjectRefList:
    case FieldKind::RecordList:
        ReadReferenceList(field, slot, value, pointer);
        return;
    case FieldKind::CallList:
        ReadCalls(*static_cast<std::vector<MethodCall>*>(slot), value, pointer);
        return;
    case FieldKind::StringList:
        ReadStrings(field, slot, value, pointer);
        return;
    case FieldKind::StructList:
        ReadStructs(field, slot, value, pointer);
        return;
    }
}

// Writes the slot only on success, so a refused value leaves the field's default. Reporting is
// left to the caller, which holds the pointer.
bool ContentReader::ReadPlainValue(FieldKind kind, void* slot, const json& value) {
    switch (kind) {
    case FieldKind::Bool:
        if (value.is_boolean()) {
            *static_cast<bool*>(slot) = value.get<bool>();
            return true;
        }
        return false;
    case FieldKind::String:
        if (value.is_string()) {
            *static_cast<std::string*>(slot) = value.get<std::string>();
            return true;
        }
        return false;
    case FieldKind::Vec3:
        if (IsNumberArray(value, 3)) {
            *static_cast<glm::vec3*>(slot) = {value[0].get<float>(), value[1].get<float>(),
                                              value[2].get<float>()};
            return true;
        }
        return false;
    case FieldKind::Color:
        if (IsNumberArray(value, 4)) {
            *static_cast<glm::vec4*>(slot) = {value[0].get<float>(), value[1].get<float>(),
                                              value[2].get<float>(), value[3].get<float>()};
            return true;
        }
        return false;
    default:
        return false;
    }
}

// An Int field takes only numbers written as integers: 3 passes and 3.0 does not, though a Float
// field takes both. A number that is refused, or lies outside the field's bounds, leaves the slot
// unchanged.
void ContentReader::ReadNumber(const FieldInfo& field, void* slot, const json& value,
                               const std::string& pointer) {
    if (field.Kind == FieldKind::Int) {
        // Compared as doubles, which hold every 32-bit integer: an unsigned number beyond 63 bits
        // would wrap round to a negative one as a signed 64-bit integer.
        if (!value.is_number_integer() || value.get<double>() < std::numeric_limits<std::int32_t>::min() ||
            value.get<double>() > std::numeric_limits<std::int32_t>::max()) {
            Fail(pointer, Expected(field.Kind));
        } else if (IsWithinBounds(field, value.get<double>(), pointer)) {
            *static_cast<int*>(slot) = value.get<int>();
        }
        return;
    }
    if (!IsFiniteFloat(value)) {
        Fail(pointer, Expected(field.Kind));
    } else if (IsWithinBounds(field, value.get<double>(), pointer)) {
        *static_cast<float*>(slot) = value.get<float>();
    }
}

void ContentReader::ReadEnum(const FieldInfo& field, void* slot, const json& value,
                             const std::string& pointer) {
    if (!value.is_string()) {
        Fail(pointer, Expected(field.Kind));
        return;
    }
    // The stored value is the position of the name, so with the names "Low" and "High" the text
    // "High" stores 1. The enum must therefore be 32 bits wide and count from 0 in the order of
    // EnumNames. Case matters.
    for (std::size_t index = 0; index < field.EnumNames.size(); ++index) {
        if (field.EnumNames[index] == value.get<std::string>()) {
            *static_cast<std::int32_t*>(slot) = static_cast<std::int32_t>(index);
            return;
        }
    }
    std::string names;
    for (const std::string& name : field.EnumNames) {
        names += (names.empty() ? "" : ", ") + name;
    }
    Fail(pointer, "unknown value '" + value.get<std::string>() + "'; expected one of " + names);
}

void ContentReader::ReadReference(const FieldInfo& field, void* slot, const json& value,
                                  const std::string& pointer) {
    // Null queues nothing and leaves the slot as it is.
    if (value.is_null()) {
        return;
    }
    if (!value.is_string()) {
        Fail(pointer, Expected(field.Kind));
    } else if (field.Kind == FieldKind::ObjectRef || field.Kind == FieldKind::ComponentRef) {
        _objects.push_back({static_cast<RefBase*>(slot), &field, value.get<std::string>(), pointer});
    } else {
        // Names are settled after other files have begun, so each entry keeps its own file name
        // for the fault text. Object paths are settled within the file and need none.
        _names.push_back({slot, &field, value.get<std::string>(), _fileName, pointer});
    }
}

void ContentReader::ReadReferenceList(const FieldInfo& field, void* slot, const json& value,
                                      const std::string& pointer) {
    if (!value.is_array()) {
        Fail(pointer, Expected(field.Kind));
        return;
    }
    const bool isObjects = field.Kind == FieldKind::ObjectRefList;
    // The list is not resized again, so each slot keeps its address until the file ends.
    auto* objects = isObjects ? static_cast<std::vector<Ref<GameObject>>*>(slot) : nullptr;
    // The element type of a record list is known only to the field, so the field resizes it and
    // gives out its slots. Those slots must hold their addresses even longer than object slots,
    // until ResolveNames.
    if (isObjects) {
        objects->assign(value.size(), Ref<GameObject>());
    } else {
        field.ResizeList(slot, value.size());
    }
    for (std::size_t index = 0; index < value.size(); ++index) {
        std::string at = pointer + "/" + std::to_string(index);
        // Unlike a single reference, an entry of a list cannot be null. A refused entry keeps its
        // empty slot, so the others stay at the index they have in the file.
        if (!value[index].is_string()) {
            Fail(at, isObjects ? "expected an object path" : "expected a record name");
        } else if (isObjects) {
            _objects.push_back({&(*objects)[index], &field, value[index].get<std::string>(), at});
        } else {
            _names.push_back(
                {field.ListElement(slot, index), &field, value[index].get<std::string>(), _fileName, at});
        }
    }
}

void ContentReader::ReadStrings(const FieldInfo& field, void* slot, const json& value,
                                const std::string& pointer) {
    auto& strings = *static_cast<std::vector<std::string>*>(slot);
    if (!value.is_array()) {
        Fail(pointer, Expected(field.Kind));
        return;
    }
    // Strings from the file replace the defaults rather than add to them. This comes after the
    // array test, so a value of the wrong type leaves the defaults alone.
    strings.clear();
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (value[index].is_string()) {
            strings.push_back(value[index].get<std::string>());
        } else {
            // The entry is left out and later ones move up: "a", 5, "b" gives two strings, and the
            // fault still names index 1.
            Fail(pointer + "/" + std::to_string(index), "expected a string");
        }
    }
}

void ContentReader::ReadStructs(const FieldInfo& field, void* slot, const json& value,
                                const std::string& pointer) {
    // The element type is looked up before the value is looked at, so a missing registration is
    // reported even for an empty list.
    const TypeInfo* element = field.ElementType ? _registry.Find(*field.ElementType) : nullptr;
    if (!element) {
        Fail(pointer, "field '" + field.Name + "' holds a struct type that is not registered");
        return;
    }
    if (!value.is_array()) {
        Fail(pointer, Expected(field.Kind));
        return;
    }
    // The full size is set before any element is read, because references inside the elements are
    // queued by address and growing the list later would move them.
    field.ResizeList(slot, value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
        std::string at = pointer + "/" + std::to_string(index);
        if (!value[index].is_object()) {
            Fail(at, "expected a " + element->Name + " object");
            continue;
        }
        // An element may hold lists of structs itself, in which case this leads back here one
        // level deeper.
        ReadFields(*element, field.ListElement(slot, index), value[index], at, {});
    }
}

// Callers test this before they resize or read, so an overlong list costs one fault and no memory
// for its entries. A list of exactly MaxListLength entries passes.
bool ContentReader::IsShortList(const json& list, const std::string& pointer) {
    if (list.size() <= MaxListLength) {
        return true;
    }
    Fail(pointer, "a list holds at most " + std::to_string(MaxListLength) + " entries; this one " +
                      std::to_string(list.size()));
    return false;
}

bool ContentReader::IsWithinBounds(const FieldInfo& field, double value, const std::string& pointer) {
    // Both bounds are inclusive and either may be missing. With a minimum of 0 and no maximum, -2
    // is refused with "it must lie from 0 to inf".
    if ((field.Min && value < *field.Min) || (field.Max && value > *field.Max)) {
        Fail(pointer, "'" + field.Name + "' is " + BoundText(value) + "; it must lie from " +
                          BoundText(field.Min.value_or(-std::numeric_limits<double>::infinity())) + " to " +
                          BoundText(field.Max.value_or(std::numeric_limits<double>::infinity())));
        return false;
    }
    return true;
}

// Reads the text of each call and queues its target path. Whether the target has the method, and
// whether the argument fits, can only be told in EndFile, when the objects of the file are all
// there.
void ContentReader::ReadCalls(std::vector<MethodCall>& calls, const json& value, const std::string& pointer) {
    if (!value.is_array()) {
        Fail(pointer, Expected(FieldKind::CallList));
        return;
    }
    calls.resize(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
        const json& entry = value[index];
        std::string at = pointer + "/" + std::to_string(index);
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
            !entry.contains("method") || !entry["method"].is_string()) {
            Fail(at, "expected a call with a \"target\" path and a \"method\" name");
            // The refused call stays in the list with its default values and is not queued, so
            // CheckCall only sees calls with a method name.
            continue;
        }
        for (const auto& [key, member] : entry.items()) {
            if (key != "target" && key != "method" && key != "argument") {
                Fail(at + "/" + EscapedToken(key), "unknown field '" + key + "' of a call");
            }
        }
        calls[index].Method = entry["method"].get<std::string>();
        if (entry.contains("argument")) {
            if (IsFiniteFloat(entry["argument"])) {
                calls[index].Argument = entry["argument"].get<float>();
            } else {
                // The call is still queued after this, so its target and method are checked in the
                // same run.
                Fail(at + "/argument", "expected a finite number");
            }
        }
        // The list is not resized again, so each call keeps its address until the file ends.
        _calls.push_back({&calls[index], entry["target"].get<std::string>(), at});
    }
}

void ContentReader::CheckCall(const PendingCall& call, const GameObject& target) {
    for (const auto& component : target.Components()) {
        // The lookup goes by the actual class of the component, not by the base it is held as. A
        // component whose class is not registered is passed over.
        const TypeInfo* type = _registry.Find(std::type_index(typeid(*component)));
        const MethodInfo* method = type ? type->FindMethod(call.Call->Method) : nullptr;
        if (!method) {
            continue;
        }
        // The first component that has the method decides and the search ends there, even on a
        // fault. An argument given to a method without one is a fault, and so is a missing
        // argument for a method that takes a number.
        if (method->Call && call.Call->Argument) {
            Fail(call.Pointer + "/argument", "method '" + call.Call->Method + "' takes no argument");
        } else if (method->CallWithFloat && !call.Call->Argument) {
            Fail(call.Pointer, "method '" + call.Call->Method + "' needs an \"argument\"");
        }
        return;
    }
    Fail(call.Pointer + "/method", "object '" + call.Path + "' has no method '" + call.Call->Method + "'");
}

// Settles what the file queued. The roots must be all its top objects, fully built, since a path
// may lead to a parent, a sibling or a later object.
void ContentReader::EndFile(const std::vector<GameObject*>& roots) {
    for (const PendingObject& reference : _objects) {
        GameObject* target = FindByPath(roots, reference.Path);
        if (!target) {
            Fail(reference.Pointer, "no object at path '" + reference.Path + "' for the field '" +
                                        reference.Field->Name + "' of " + reference.Owner->Name);
        } else if (reference.Field->Kind == FieldKind::ObjectRef ||
                   reference.Field->Kind == FieldKind::ObjectRefList) {
            reference.Slot->Assign(target);
        } else if (Component* component = reference.Field->FindTarget(*target)) {
            reference.Slot->Assign(component);
        } else {
            Fail(reference.Pointer, "object '" + reference.Path + "' has no component of the type '" +
                                        reference.Field->Name + "' refers to");
        }
    }
    for (const PendingCall& call : _calls) {
        GameObject* target = FindByPath(roots, call.Path);
        if (!target) {
            Fail(call.Pointer + "/target", "no object at path '" + call.Path + "'");
            continue;
        }
        CheckCall(call, *target);
        // The target is set even if CheckCall found a fault, as that fault is already on the list.
        call.Call->Target.Assign(target);
    }
    // The entries point into the objects of this file and their paths mean nothing in the next, so
    // both lists must start empty there.
    _objects.clear();
    _calls.clear();
}

// Runs once the records and templates of all files are in, so they can name each other in any
// order, even in a circle. The lookups give null for an unknown name.
void ContentReader::ResolveNames(const RecordLookup& records, const TemplateLookup& templates) {
    for (const PendingName& name : _names) {
        // Faults found here belong to the file that holds the name, not to the file read last.
        _fileName = name.File;
        if (name.Field->Kind == FieldKind::TemplateRef) {
            const GameObject* root = templates(name.Name);
            if (root) {
                *static_cast<TemplateRef*>(name.Slot) = TemplateRef(root);
            } else {
                Fail(name.Pointer, "no template named '" + name.Name + "'");
            }
            continue;
        }
        const Record* record = records(*name.Field->ElementType, name.Name);
        // The type is looked up only to word the fault; the record itself was found through the
        // element type, which a record field must therefore have.
        const TypeInfo* type = _registry.Find(*name.Field->ElementType);
        std::string typeName = type ? type->Name : "record";
        // The field is asked before the record is assigned, because AssignRecord gets an untyped
        // slot. A record it does not accept is reported in the same words as a missing one.
        if (record && name.Field->AcceptsRecord(*record)) {
            name.Field->AssignRecord(name.Slot, *record);
        } else {
            Fail(name.Pointer, "no " + typeName + " record named '" + name.Name + "'");
        }
    }
    _names.clear();
}

} // namespace roomfall
