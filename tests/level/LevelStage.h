#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

#include <glm/vec2.hpp>
#include <optional>

namespace roomfall {

class LevelBar;
class LevelController;
class TextLabel;

// A registered field of a component, reached by its name as content reaches it.
template <class Value> Value& FieldOf(const Scene& scene, Component& component, const char* name) {
    return scene.Registry().TypeOf(component).FindField(name)->Of<Value>(component);
}

// The level tests' stage: a level controller, still switched off, over a level bar with one
// template block (of `blockSize` when given) and a level name label. A test gives the controller
// what it needs (templates, room kinds) and then switches its object on.
struct LevelStage {
    LevelController& Level;
    LevelBar& Bar;
    TextLabel& Name;
};

LevelStage AddSwitchedOffLevel(Scene& scene, std::optional<glm::vec2> blockSize = std::nullopt);

} // namespace roomfall
