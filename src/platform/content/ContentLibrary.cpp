/*
 * Loads a content folder into memory and answers lookups by name. Load and Check both go through
 * Read, which parses records, templates and scenes with one shared ContentReader that gathers the
 * faults. Names are linked only after the last file is in, and the rules run last, over a library
 * without faults. Load throws if any fault was found, while Check hands the list back and drops
 * the library.
 */
#include "content/ContentLibrary.h"

#include "content/ContentReader.h"
#include "content/JsonParse.h"
#include "scene/ComponentRegistry.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

namespace roomfall {

namespace {

// The .json files of a folder in file-name order; none when the folder does not exist.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    // The iterator gives files in no fixed order, so the sort below is what makes load order and
    // fault order the same on each machine. The extension must match exactly: "A.JSON" is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

// On false the fault is already reported, so a caller just moves on to its next step.
bool ParseFile(const std::filesystem::path& file, nlohmann::json& document, ContentReader& reader) {
    std::ifstream stream(file);
    if (!stream) {
        reader.Fail("", "cannot open the file");
        return false;
    }
    if (std::optional<JsonParseFault> fault = ParseJson(stream, document)) {
        reader.Fail(fault->Pointer, fault->Message);
        return false;
    }
    return true;
}

std::string Lowered(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::unique_ptr<ContentLibrary> ContentLibrary::Load(const std::filesystem::path& folder,
                                                     const ComponentRegistry& registry,
                                                     const std::vector<Rule>& rules) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<ContentLibrary> library(new ContentLibrary());
    std::vector<ContentIssue> issues = library->Read(folder, registry, rules);
    if (!issues.empty()) {
        throw ContentError(std::move(issues));
    }
    return library;
}

std::vector<ContentIssue> ContentLibrary::Check(const std::filesystem::path& folder,
                                                const ComponentRegistry& registry,
                                                const std::vector<Rule>& rules) {
    ContentLibrary library;
    // The issues hold their own strings, so they outlive this local library.
    return library.Read(folder, registry, rules);
}

std::vector<ContentIssue> ContentLibrary::Read(const std::filesystem::path& folder,
                                               const ComponentRegistry& registry,
                                               const std::vector<Rule>& rules) {
    _folder = folder;
    ContentReader reader(registry);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        // No file has begun yet, so the folder itself stands in as the name the fault is reported
        // under.
        reader.BeginFile(folder.string());
        reader.Fail("", "not a content folder");
        return reader.Issues();
    }

    // The order of these three steps does not matter for references, since names are only queued
    // here and looked up once everything is read. It does set the order of the reported faults.
    for (const TypeInfo* type : registry.RecordTypes()) {
        ReadRecords(*type, reader);
    }
    ReadTemplates(reader);
    ReadScenes(reader);

    reader.ResolveNames(
        [this](std::type_index type, const std::string& name) { return FindRecord(type, name); },
        [this](const std::string& name) { return FindTemplate(name); });
    std::vector<ContentIssue> issues = reader.Issues();
    // Rules see a library only when all its files read and linked without fault, so they need not
    // cope with half-read content.
    if (issues.empty()) {
        for (const Rule& rule : rules) {
            rule(*this, issues);
        }
    }
    return issues;
}

void ContentLibrary::ReadRecords(const TypeInfo& type, ContentReader& reader) {
    // Maps the lowered name to the name as written, so "Blaster.json" and "blaster.json" clash
    // even where the file system keeps both. The first in file-name order is kept and the fault
    // quotes it.
    std::map<std::string, std::string> lowerNames;
    auto& records = _records[type.Type];
    for (const auto& file : JsonFiles(_folder / type.Name)) {
        reader.BeginFile(file.string());
        std::string name = file.stem().string();
        auto [previous, added] = lowerNames.emplace(Lowered(name), name);
        if (!added) {
            reader.Fail("", "duplicate " + type.Name + " record name '" + name + "' (also '" +
                                previous->second + "')");
            continue;
        }
        nlohmann::json document;
        std::unique_ptr<Record> record = type.CreateRecord();
        record->SetRecordName(name);
        if (ParseFile(file, document, reader)) {
            reader.ReadRecord(type, *record, document);
        }
        // The record is kept even when its file could not be read. Names elsewhere still find it,
        // so one bad file does not add a fault for each reference to it. A record that was read
        // must stay as well, because the reader holds addresses of its fields until ResolveNames.
        records.push_back(std::move(record));
    }
}

void ContentLibrary::ReadTemplates(ContentReader& reader) {
    for (const auto& file : JsonFiles(_folder / "templates")) {
        reader.BeginFile(file.string());
        nlohmann::json document;
        if (!ParseFile(file, document, reader)) {
            continue;
        }
        if (auto root = reader.ReadObject(document, "")) {
            // Paths are resolved while the root is still at hand. Moving the pointer into the map
            // afterwards leaves the object, and so the references to it, in place.
            reader.EndFile({root.get()});
            _templates.emplace(file.stem().string(), std::move(root));
        }
    }
}

void ContentLibrary::ReadScenes(ContentReader& reader) {
    for (const auto& file : JsonFiles(_folder / "scenes")) {
        reader.BeginFile(file.string());
        nlohmann::json document;
        if (!ParseFile(file, document, reader)) {
            continue;
        }
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            reader.Fail("", "expected an object with an \"objects\" array");
            continue;
        }
        for (const auto& [key, member] : document.items()) {
            if (key != "objects") {
                // The pointer type escapes the key: "a/b" is reported as "/a~1b".
                reader.Fail((nlohmann::json::json_pointer() / key).to_string(),
                            "unknown field '" + key + "' of a scene");
            }
        }
        SceneDescription scene = ReadSceneObjects(document["objects"], reader);
        // All top objects are gathered before EndFile, so an object can refer to one that comes
        // later in the file.
        std::vector<GameObject*> roots;
        for (const auto& root : scene.Roots) {
            roots.push_back(root.get());
        }
        reader.EndFile(roots);
        _scenes.emplace(file.stem().string(), std::move(scene));
    }
}

SceneDescription ContentLibrary::ReadSceneObjects(const nlohmann::json& objects, ContentReader& reader) {
    SceneDescription scene;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const std::string at = "/objects/" + std::to_string(index);
        if (auto root = reader.ReadObject(objects[index], at)) {
            const bool taken = std::any_of(scene.Roots.begin(), scene.Roots.end(),
                                           [&](const auto& other) { return other->Name() == root->Name(); });
            if (taken) {
                reader.Fail(at + "/name", "another top object of the scene is already named '" +
                                              root->Name() + "'; a path could not tell them apart");
            }
            // A root with a taken name is still kept, because the reader has queued addresses
            // inside it that EndFile will write to.
            scene.Roots.push_back(std::move(root));
        }
    }
    return scene;
}

std::vector<std::string_view> ContentLibrary::SceneNames() const {
    // The views point at the map's keys, so they are valid only as long as the library is.
    std::vector<std::string_view> names;
    for (const auto& [name, scene] : _scenes) {
        names.push_back(name);
    }
    return names;
}

const SceneDescription* ContentLibrary::FindScene(std::string_view name) const {
    auto found = _scenes.find(name);
    return found == _scenes.end() ? nullptr : &found->second;
}

const GameObject* ContentLibrary::FindTemplate(std::string_view name) const {
    // The map compares without building a string from the view.
    auto found = _templates.find(name);
    return found == _templates.end() ? nullptr : found->second.get();
}

std::vector<GameObject*> ContentLibrary::EditTemplates() {
    std::vector<GameObject*> templates;
    for (const auto& [name, root] : _templates) {
        templates.push_back(root.get());
    }
    return templates;
}

// Goes through the records of the type one by one, comparing names exactly, case included. A type
// with no entry gives null, just as an unknown name does.
const Record* ContentLibrary::FindRecord(std::type_index type, std::string_view name) const {
    auto found = _records.find(type);
    if (found == _records.end()) {
        return nullptr;
    }
    for (const auto& record : found->second) {
        if (record->RecordName() == name) {
            return record.get();
        }
    }
    return nullptr;
}

} // namespace roomfall
