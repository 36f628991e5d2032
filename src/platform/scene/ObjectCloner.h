#pragma once

#include "scene/GameObject.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace roomfall {

class Component;
class ComponentRegistry;
class Object;

// Copies object trees with their components. Every tree cloned by one cloner shares one map
// from originals to copies, so after FinishFields the references between any of the copied
// trees point at the copies, while references that lead outside stay as they were.
class ObjectCloner {
public:
    explicit ObjectCloner(const ComponentRegistry& registry) : _registry(registry) {}

    std::unique_ptr<GameObject> Clone(const GameObject& source);
    void FinishFields();

private:
    const ComponentRegistry& _registry;
    std::unordered_map<const Object*, Object*> _copies;
    std::vector<std::pair<const Component*, Component*>> _components;
};

} // namespace roomfall
