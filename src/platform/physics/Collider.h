#pragma once

#include "physics/ColliderShape.h"
#include "scene/Component.h"

#include <cstddef>
#include <glm/vec3.hpp>

namespace roomfall {

class PhysicsWorld;
class TypeBuilder;

// A solid attached to a scene object, found by the scene's PhysicsWorld queries. It follows its
// object's world position, rotation and scale, and takes part in queries only while its object
// is active in the hierarchy and the collider is enabled. It registers with the scene's world
// when it is created (a scene without a PhysicsWorld has no queries, and its colliders stay
// unregistered) and leaves it when it is destroyed.
//
// A trigger is found by queries like any collider but never stops a rigid body, nor is a
// trigger on a rigid body stopped by walls.
class Collider : public Component {
public:
    static void Describe(TypeBuilder& type);

    // The centre of the solid in the object's local space.
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }
    // The layer of the collider's object, which queries filter by.
    int Layer() const;

    // The solid in world space as it stands now, worked out from the object's transform.
    virtual ColliderShape WorldShape() const = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTransformChanged() override;
    void OnLayerChanged() override;
    // Setters of the shape's fields call this so that queries see the new shape.
    void ShapeChanged();
    // Where the local centre lies in world space.
    glm::vec3 WorldCenter() const;

private:
    friend class PhysicsWorld;

    glm::vec3 _center{0.0f};
    bool _isTrigger = false;
    // Kept by the world while the collider is registered with it.
    PhysicsWorld* _world = nullptr;
    std::size_t _worldSlot = 0;
};

} // namespace roomfall
