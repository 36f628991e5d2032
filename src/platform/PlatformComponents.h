#pragma once

namespace roomfall {

class ComponentRegistry;

// Registers the engine's own component types (widgets and the like).
void RegisterPlatformComponents(ComponentRegistry& registry);

} // namespace roomfall
