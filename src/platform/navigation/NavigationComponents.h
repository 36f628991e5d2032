#pragma once

namespace roomfall {

class ComponentRegistry;

// Registers the navigation component types: surfaces, walkable and obstacle boxes, agents.
void RegisterNavigationComponents(ComponentRegistry& registry);

} // namespace roomfall
