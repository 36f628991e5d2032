#pragma once

namespace roomfall {

class ComponentRegistry;

// Registers every component type of the game with its fields and callable methods.
void RegisterGameComponents(ComponentRegistry& registry);

} // namespace roomfall
