#pragma once

#include "content/ContentError.h"
#include "content/Record.h"
#include "scene/GameObject.h"
#include "scene/SceneDescription.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace roomfall {

class ComponentRegistry;
class ContentReader;
struct TypeInfo;

// Everything the game is made of, read from one content folder:
//   scenes/NAME.json       {"objects": [object, ...]}: a scene, as ContentReader reads objects
//   templates/NAME.json    one object tree, cloned into scenes on demand
//   TYPE/NAME.json         one record of the registered record type TYPE ("WeaponData/Blaster.json")
// Names are file stems; files load in file-name order. Records and templates refer to each other
// by name, objects within one file by path. Content rules of the game run over the loaded
// library to catch content that would make a level hang.
class ContentLibrary {
public:
    using Rule = std::function<void(const ContentLibrary& library, std::vector<ContentIssue>& issues)>;

    // Throws ContentError listing every fault found.
    static std::unique_ptr<ContentLibrary> Load(const std::filesystem::path& folder,
                                                const ComponentRegistry& registry,
                                                const std::vector<Rule>& rules = {});
    // A library with nothing in it, for scenes built by code.
    static std::unique_ptr<ContentLibrary> Empty() {
        return std::unique_ptr<ContentLibrary>(new ContentLibrary());
    }
    // Every fault of the folder, for checking content without running the game.
    static std::vector<ContentIssue> Check(const std::filesystem::path& folder,
                                           const ComponentRegistry& registry,
                                           const std::vector<Rule>& rules = {});

    const SceneDescription* FindScene(std::string_view name) const;
    // Every scene's name, in file-name order.
    std::vector<std::string_view> SceneNames() const;
    const GameObject* FindTemplate(std::string_view name) const;
    const Record* FindRecord(std::type_index type, std::string_view name) const;
    template <class T> const T* FindRecord(std::string_view name) const {
        return static_cast<const T*>(FindRecord(std::type_index(typeid(T)), name));
    }
    // Every record of a type, in file-name order.
    template <class T> std::vector<const T*> Records() const {
        std::vector<const T*> records;
        if (auto found = _records.find(std::type_index(typeid(T))); found != _records.end()) {
            for (const auto& record : found->second) {
                records.push_back(static_cast<const T*>(record.get()));
            }
        }
        return records;
    }

    // The same template and records, open to change, for tools that tune the content before a run
    // (such as forcing a choice for a test). Scenes copy what they use when they load or build it.
    std::vector<GameObject*> EditTemplates();
    template <class T> std::vector<T*> EditRecords() {
        std::vector<T*> records;
        if (auto found = _records.find(std::type_index(typeid(T))); found != _records.end()) {
            for (const auto& record : found->second) {
                records.push_back(static_cast<T*>(record.get()));
            }
        }
        return records;
    }

    // The folder the library was read from, for rules that report faults.
    const std::filesystem::path& Folder() const { return _folder; }

private:
    ContentLibrary() = default;
    std::vector<ContentIssue> Read(const std::filesystem::path& folder, const ComponentRegistry& registry,
                                   const std::vector<Rule>& rules);
    // Each file of the record type's folder as one record named by the file.
    void ReadRecords(const TypeInfo& type, ContentReader& reader);
    void ReadTemplates(ContentReader& reader);
    void ReadScenes(ContentReader& reader);
    // The top objects of a scene file, whose names must differ.
    static SceneDescription ReadSceneObjects(const nlohmann::json& objects, ContentReader& reader);

    std::filesystem::path _folder;
    std::map<std::string, SceneDescription, std::less<>> _scenes;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> _templates;
    std::map<std::type_index, std::vector<std::unique_ptr<Record>>> _records;
};

} // namespace roomfall
