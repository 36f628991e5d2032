/*
 * Loads a scene file: parses it, builds a tree for each entry of "objects", then resolves
 * references across the trees. Reader faults are gathered and thrown together in one ContentError,
 * so a scene is returned only when the reader found none. A file that cannot be opened or parsed
 * ends the load before any object is read.
 */
#include "platform/content/SceneFile.h"

#include "platform/content/ContentError.h"
#include "platform/content/ObjectTreeReader.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace roomfall {

SceneDescription LoadSceneFile(const std::filesystem::path& file, const ComponentRegistry& registry) {
    const std::string fileName = file.string();
    std::ifstream stream(file);
    if (!stream) {
        throw ContentError({{fileName, "", "cannot open the file"}});
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(stream);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError({{fileName, "", std::string("not valid JSON: ") + error.what()}});
    }

    ObjectTreeReader reader(registry, fileName);
    SceneDescription description;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        reader.Fail("", "expected an object with an \"objects\" array");
    } else {
        for (const auto& [key, member] : document.items()) {
            if (key != "objects") {
                reader.Fail("/" + key, "unknown field '" + key + "' of a scene");
            }
        }
        const auto& objects = document["objects"];
        for (std::size_t index = 0; index < objects.size(); ++index) {
            // A failed root is skipped, so Roots can be shorter than the array while the pointers
            // in faults keep the array's indexes.
            if (auto root = reader.ReadObject(objects[index], "/objects/" + std::to_string(index))) {
                description.Roots.push_back(std::move(root));
            }
        }
        std::vector<GameObject*> roots;
        for (const auto& root : description.Roots) {
            roots.push_back(root.get());
        }
        reader.ResolveReferences(roots);
    }
    if (!reader.Issues().empty()) {
        throw ContentError(reader.Issues());
    }
    // Resolved references stay valid after the return, because Roots hands over owning pointers
    // and the objects themselves do not move.
    return description;
}

} // namespace roomfall
