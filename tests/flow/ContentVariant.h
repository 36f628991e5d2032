#pragma once

#include "platform/store/TemporaryFolder.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace roomfall {

// A copy of the game's content in a temporary folder whose level scene (or another scene of that
// name) a test has edited, for scene values that must hold on every load of the scene.
class ContentVariant {
public:
    explicit ContentVariant(const std::function<void(nlohmann::json& levelScene)>& edit,
                            std::string_view sceneName = "Level");

    const std::filesystem::path& Folder() const { return _content; }

    // The first component of this type on the root object of this name; throws when missing.
    static nlohmann::json& RootComponent(nlohmann::json& scene, std::string_view objectName,
                                         std::string_view componentType);

private:
    TemporaryFolder _folder;
    std::filesystem::path _content;
};

} // namespace roomfall
