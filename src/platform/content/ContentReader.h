#pragma once

#include "content/ContentError.h"
#include "scene/GameObject.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace roomfall {

class ComponentRegistry;
class Record;
class RefBase;
class TemplateRef;
enum class FieldKind;
struct FieldInfo;
struct MethodCall;
struct TypeInfo;

// Turns the JSON of content files into object trees, records and their fields.
//
// An object: {"name": "Menu", "tag": "", "layer": 0, "active": true, "position": [0, 0, 0],
// "rotation": [0, 0, 0], "scale": [1, 1, 1], "components": [{"type": "Button", ...}],
// "children": [...]}. Only "name" is required; rotations are Euler angles in degrees.
//
// Field values: numbers, booleans and strings as such; vectors as [x, y, z]; colours as
// [r, g, b, a]; enums by value name; a reference to an object by its path of names from the top
// of its file ("Canvas/Menu/Start"), a reference to a component by the path of the object that
// carries it; templates and records by name; lists of records as arrays of names; lists of
// structs as arrays of objects; bound calls as [{"target": path, "method": name, "argument": 1}].
//
// A type's registration says which references content must set, which range each number must lie
// in and which components must stand beside a component on its object; content that breaks one is
// a fault. Every fault is collected with its file and JSON pointer. Object paths are resolved when a
// file ends, against that file's trees; template and record names once every file is read.
class ContentReader {
public:
    // Bounds that keep content a level can build: how deep objects nest below a file's top object,
    // how many children an object holds, how many entries a list holds and how far an object lies
    // from its parent on each axis.
    static constexpr int MaxObjectDepth = 32;
    static constexpr std::size_t MaxChildren = 256;
    static constexpr std::size_t MaxListLength = 64;
    static constexpr float MaxPositionOffset = 10000.0f;

    using RecordLookup = std::function<const Record*(std::type_index type, const std::string& name)>;
    using TemplateLookup = std::function<const GameObject*(const std::string& name)>;

    explicit ContentReader(const ComponentRegistry& registry);
    ~ContentReader();

    void BeginFile(std::string fileName);
    std::unique_ptr<GameObject> ReadObject(const nlohmann::json& value, const std::string& pointer);
    // Reads every member of `value` as a field of the record; "type"-less, unknown keys are faults.
    void ReadRecord(const TypeInfo& type, Record& record, const nlohmann::json& value);
    // Resolves the object paths and calls of the current file against its trees.
    void EndFile(const std::vector<GameObject*>& roots);
    void ResolveNames(const RecordLookup& records, const TemplateLookup& templates);

    void Fail(const std::string& pointer, std::string message);
    const std::vector<ContentIssue>& Issues() const { return _issues; }

private:
    struct PendingObject {
        RefBase* Slot;
        const FieldInfo* Field;
        std::string Path;
        std::string Pointer;
        // The type whose field holds the reference, for messages.
        const TypeInfo* Owner = nullptr;
    };
    struct PendingCall {
        MethodCall* Call;
        std::string Path;
        std::string Pointer;
    };
    struct PendingName {
        void* Slot;
        const FieldInfo* Field;
        std::string Name;
        std::string File;
        std::string Pointer;
    };

    // Reads the object at `_pointer`, which lies `depth` levels below the top object of its file.
    std::unique_ptr<GameObject> ReadObjectAtPointer(const nlohmann::json& value, int depth);
    // The object's "tag", "layer" or "active" member.
    void ReadObjectFlag(GameObject& object, const std::string& key, const nlohmann::json& member);
    // The object's "position", "rotation" or "scale" member.
    void ReadTransformValue(Transform& transform, const std::string& key, const nlohmann::json& member);
    // Reads the components onto the object and adds each one's type and index to `components`.
    void ReadComponents(GameObject& object, const nlohmann::json& member,
                        std::vector<std::pair<const TypeInfo*, std::size_t>>& components);
    // Reads the children of an object that lies `depth` levels below the top object of its file.
    void ReadChildren(GameObject& object, const nlohmann::json& member, int depth);
    // The type of the component read onto the object; null when it could not be created.
    const TypeInfo* ReadComponent(GameObject& object, const nlohmann::json& value,
                                  const std::string& pointer);
    // The components a component of `type` needs beside it on its object.
    void CheckNeeds(const GameObject& object, const TypeInfo& type, const std::string& pointer);
    // Reads the members of a JSON object as fields of `type`, skipping the keys in `reserved`, and
    // names each required field that is left out or null.
    void ReadFields(const TypeInfo& type, void* instance, const nlohmann::json& value,
                    const std::string& pointer, std::initializer_list<const char*> reserved);
    void ReadField(const FieldInfo& field, void* slot, const nlohmann::json& value,
                   const std::string& pointer);
    // A boolean, string, vector or colour into its slot; false, with the slot untouched, when the
    // value has another type.
    static bool ReadPlainValue(FieldKind kind, void* slot, const nlohmann::json& value);
    // An integer or float, which must also lie within the field's bounds.
    void ReadNumber(const FieldInfo& field, void* slot, const nlohmann::json& value,
                    const std::string& pointer);
    // An enum by the name of one of its values.
    void ReadEnum(const FieldInfo& field, void* slot, const nlohmann::json& value,
                  const std::string& pointer);
    // An object path, or a template or record name, kept to be resolved later; null leaves it empty.
    void ReadReference(const FieldInfo& field, void* slot, const nlohmann::json& value,
                       const std::string& pointer);
    // A list of object paths or of record names, kept to be resolved later.
    void ReadReferenceList(const FieldInfo& field, void* slot, const nlohmann::json& value,
                           const std::string& pointer);
    void ReadStrings(const FieldInfo& field, void* slot, const nlohmann::json& value,
                     const std::string& pointer);
    // A list of structs, each read as the fields of the struct type.
    void ReadStructs(const FieldInfo& field, void* slot, const nlohmann::json& value,
                     const std::string& pointer);
    // False, with a fault naming the list's length, when a list holds more than MaxListLength entries.
    bool IsShortList(const nlohmann::json& list, const std::string& pointer);
    // False, with a fault naming the field and its bounds, when a number lies outside them.
    bool IsWithinBounds(const FieldInfo& field, double value, const std::string& pointer);
    void ReadCalls(std::vector<MethodCall>& calls, const nlohmann::json& value, const std::string& pointer);
    void CheckCall(const PendingCall& call, const GameObject& target);

    const ComponentRegistry& _registry;
    std::string _fileName;
    // The JSON pointer of the object being read; each nested member adds its token while it is read.
    std::string _pointer;
    std::vector<ContentIssue> _issues;
    std::vector<PendingObject> _objects;
    std::vector<PendingCall> _calls;
    std::vector<PendingName> _names;
};

} // namespace roomfall
