#pragma once

#include "platform/scene/SceneDescription.h"

#include <filesystem>

namespace roomfall {

class ComponentRegistry;

// Reads a scene file, {"objects": [object, ...]}, whose objects are in the form ObjectTreeReader
// reads. Throws ContentError listing every fault found.
SceneDescription LoadSceneFile(const std::filesystem::path& file, const ComponentRegistry& registry);

} // namespace roomfall
