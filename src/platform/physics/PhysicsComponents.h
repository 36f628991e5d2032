#pragma once

namespace roomfall {

class ComponentRegistry;

// Registers the colliders and the rigid body, so that content can place them and templates clone
// them.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace roomfall
