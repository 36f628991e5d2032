#pragma once

namespace roomfall {

class ComponentRegistry;

// Registers the canvas widgets and the pointer routing that presses buttons.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace roomfall
