/*
 * Links a collider's life and changes to the physics world. Every notification is skipped while
 * _world is null, as it is before registration and after the world is gone.
 */
#include "physics/Collider.h"

#include "physics/PhysicsWorld.h"
#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

namespace roomfall {

void Collider::Describe(TypeBuilder& type) {
    type.Field("_center", &Collider::_center).Field("_isTrigger", &Collider::_isTrigger);
}

void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

int Collider::Layer() const {
    return Owner().Layer();
}

void Collider::OnCreate() {
    // Adding reads WorldShape and Layer straight away, so the shape's fields must be valid by now.
    if (PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>()) {
        world->Add(*this);
        ListenForTransformChanges();
    }
}

void Collider::OnDestroy() {
    if (_world) {
        _world->Remove(*this);
    }
}

void Collider::OnTransformChanged() {
    ShapeChanged();
}

void Collider::OnLayerChanged() {
    if (_world) {
        _world->ChangeLayer(*this);
    }
}

// This just marks the collider; the world works out the new shape before its next query or body
// walk.
void Collider::ShapeChanged() {
    if (_world) {
        _world->MarkChanged(*this);
    }
}

glm::vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(_center);
}

} // namespace roomfall
