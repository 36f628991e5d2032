#pragma once

#include "scene/GameObject.h"

#include <memory>
#include <vector>

namespace roomfall {

// The objects a scene starts with, outside any scene: loading or reloading the scene clones
// them all together, so references between them point at the copies.
struct SceneDescription {
    std::vector<std::unique_ptr<GameObject>> Roots;
};

} // namespace roomfall
