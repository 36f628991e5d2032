#pragma once

#include "platform/content/ContentError.h"
#include "platform/scene/GameObject.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace roomfall {

class ComponentRegistry;
class RefBase;
struct FieldInfo;
struct MethodCall;

// Builds object trees from their JSON form:
//
//   {"name": "Menu", "tag": "", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Button", "_onClick": [{"target": "Canvas/Menu", "method": "Hide"}]}],
//    "children": [...]}
//
// Only "name" is required. Rotations are Euler angles in degrees. A reference names an object by
// its path from the top of the file ("Canvas/Menu/Start"); a reference to a component names the
// object that carries it. Enums are written by value name. Every fault is collected with its
// file and JSON pointer; references are resolved once all trees of the file are read.
class ObjectTreeReader {
public:
    ObjectTreeReader(const ComponentRegistry& registry, std::string fileName);
    ~ObjectTreeReader();

    std::unique_ptr<GameObject> ReadObject(const nlohmann::json& value, const std::string& pointer);
    // Resolves the references of every tree read so far against these roots.
    void ResolveReferences(const std::vector<GameObject*>& roots);

    const std::vector<ContentIssue>& Issues() const { return _issues; }
    void Fail(const std::string& pointer, std::string message);

private:
    struct PendingReference {
        RefBase* Slot;
        const FieldInfo* Field;
        std::string Path;
        std::string Pointer;
    };
    struct PendingCall {
        MethodCall* Call;
        std::string Path;
        std::string Pointer;
    };

    void ReadComponent(GameObject& object, const nlohmann::json& value, const std::string& pointer);
    void ReadField(Component& component, const FieldInfo& field, const nlohmann::json& value,
                   const std::string& pointer);
    bool ReadVec3(const nlohmann::json& value, const std::string& pointer, glm::vec3& out);
    GameObject* FindByPath(const std::vector<GameObject*>& roots, const std::string& path) const;

    const ComponentRegistry& _registry;
    std::string _fileName;
    std::vector<ContentIssue> _issues;
    std::vector<PendingReference> _references;
    std::vector<PendingCall> _calls;
};

} // namespace roomfall
