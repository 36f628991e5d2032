/*
 * Copies the whole content folder to a temporary place, parses one scene file there, lets the
 * caller edit the JSON and writes it back over the copy. The source content stays as it was.
 */
#include "flow/ContentVariant.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace roomfall {

ContentVariant::ContentVariant(const std::function<void(nlohmann::json& levelScene)>& edit,
                               std::string_view sceneName)
    : _content(_folder.Path() / "content") {
    std::filesystem::copy(ROOMFALL_CONTENT_DIR, _content, std::filesystem::copy_options::recursive);
    const std::filesystem::path scenePath = _content / "scenes" / (std::string(sceneName) + ".json");
    nlohmann::json scene = nlohmann::json::parse(ReadBytes(scenePath));
    edit(scene);
    WriteBytes(scenePath, scene.dump(2));
}

// The reference points into `scene`, so an edit through it changes the document that is written
// back.
nlohmann::json& ContentVariant::RootComponent(nlohmann::json& scene, std::string_view objectName,
                                              std::string_view componentType) {
    for (nlohmann::json& object : scene.at("objects")) {
        if (object.at("name") != objectName) {
            continue;
        }
        for (nlohmann::json& component : object.at("components")) {
            if (component.at("type") == componentType) {
                return component;
            }
        }
    }
    // Reached also when the object exists but lacks the component, since the search goes on to
    // later objects of the same name.
    throw std::logic_error("the level scene has no " + std::string(componentType) + " on " +
                           std::string(objectName));
}

} // namespace roomfall
