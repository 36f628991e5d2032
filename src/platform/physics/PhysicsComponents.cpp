/*
 * Gives the registry each concrete physics component under its class name. Collider has no entry
 * because it is abstract and cannot be created by itself.
 */
#include "physics/PhysicsComponents.h"

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "scene/ComponentRegistry.h"

namespace roomfall {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<RigidBody>("RigidBody");
}

} // namespace roomfall
