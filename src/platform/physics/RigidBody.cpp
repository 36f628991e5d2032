/*
 * Enters a body in its scene's PhysicsWorld on creation, takes it out on destruction, and finds
 * the collider that walls stop.
 */
#include "physics/RigidBody.h"

#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

namespace roomfall {

void RigidBody::Describe(TypeBuilder& type) {
    type.Field("_isKinematic", &RigidBody::_isKinematic);
}

void RigidBody::OnCreate() {
    if (PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>()) {
        world->Add(*this);
    }
}

void RigidBody::OnDestroy() {
    if (_world) {
        _world->Remove(*this);
    }
}

// Searches afresh on each call, so a collider enabled, disabled or made a trigger in between
// changes the result.
Collider* RigidBody::OwnCollider() const {
    for (const auto& component : Owner().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->IsActiveAndEnabled() && !collider->IsTrigger()) {
            return collider;
        }
    }
    return nullptr;
}

} // namespace roomfall
