#pragma once

#include "scene/Component.h"

#include <glm/vec3.hpp>
#include <optional>

namespace roomfall {

class Collider;
class PhysicsWorld;
class TypeBuilder;

// Lets the scene's PhysicsWorld move an object on every physics step. There is no gravity and
// no mass: the game is played on flat ground, and bodies only walk.
//
// A body that is not kinematic moves by its velocity × the step, or to the target of a physics
// move when one was asked for since the last step (the velocity is then not applied). Its own
// collider (the first enabled non-trigger collider on its object) is stopped by walls: enabled
// non-trigger colliders on layer 0 whose object has no rigid body. It slides along them and is
// pushed out of any it stands in, even when it does not move. Walls stop the motion, not the
// velocity, which stays as set.
//
// A kinematic body moves only by physics moves, straight to the target, through walls.
class RigidBody : public Component {
public:
    static void Describe(TypeBuilder& type);

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic) { _isKinematic = isKinematic; }
    glm::vec3 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec3 velocity) { _velocity = velocity; }

    // Moves the body's world position to `position` at the next physics step; the latest call
    // before the step wins. A body that is inactive or disabled at the step drops the move.
    void MovePosition(glm::vec3 position) { _pendingMove = position; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    // The collider that walls stop, or none.
    Collider* OwnCollider() const;

    bool _isKinematic = false;
    glm::vec3 _velocity{0.0f};
    std::optional<glm::vec3> _pendingMove;
    PhysicsWorld* _world = nullptr;
};

} // namespace roomfall
