#pragma once

namespace roomfall {

class ComponentRegistry;

// Registers what the renderer draws in the world: cameras, meshes, lines, particles, world text.
void RegisterGraphicsComponents(ComponentRegistry& registry);

} // namespace roomfall
