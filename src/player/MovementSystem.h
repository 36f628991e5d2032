#pragma once

#include "platform/scene/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

class Camera;
class Collider;
class GameObject;
class NavigationAgent;
class PhysicsWorld;
class PointerInput;
class RigidBody;
class Scene;
class WeaponSystem;

// Turns a one-finger drag into the character's walk. The drag from where the finger went down to
// where it is now gives the walking direction relative to the camera's heading (up walks along
// it, right to its right) and, by its length, the strength (WalkStick): nothing within the dead
// zone, full speed from its radius on. With a focus target the character keeps facing it, however
// the pointer moves, and walks sideways or backwards; otherwise it turns toward its walking
// direction.
//
// Without a rigid body the character walks in the frame tick; with one it walks by physics moves
// in the physics tick, where it also turns.
class MovementSystem {
public:
    static constexpr float NoGravitySpeedFactor = 0.75f;
    static constexpr float EaseOutFactor = 0.3f;
    static constexpr float FocusTurnFactor = 0.4f;
    // Degrees per second when turning toward the walking direction.
    static constexpr float TurnSpeed = 1000.0f;

    MovementSystem(GameObject& t, float speed, WeaponSystem& weapomSystem);

    void Execute();
    void FixedExecute();
    void FocusTarget(const Collider* t);
    void StartMoving();
    // One walking step over `deltaTime` seconds.
    void Moving(float deltaTime);
    void StopMovingForce();
    void UpdateMovementSpeed(float speed) { _speed = speed; }

    // Recomputes the drag strength from the pointer.
    float GetMagnitude();
    float GetSpeed() const { return _magnitude * _speed; }
    // A drag beyond the dead zone is held: the character walks, or strains against what stops it.
    bool IsWalking() const;
    float GetMoveX() const { return _magnitude * _moveX; }
    float GetMoveZ() const { return _magnitude * _moveZ; }

private:
    glm::vec2 Drag() const;
    // The drag reaches past the dead zone.
    bool HasDrag() const;
    // The camera's yaw in degrees; 0 without a main camera.
    float CameraYaw() const;
    glm::vec3 GetDirectionNormalized() const;
    // Turns a step toward the focus target, whatever the pointer does or last did.
    void FaceFocusTarget();
    // Turns a step toward the walking direction of the last drag; without a drag, not at all.
    void TurnTowardWalk(float deltaTime);
    // The ground below sets the base speed: slower on "NoGravity", else lowered by the gun.
    void CheckGround();

    Scene& _scene;
    // The main camera, found once: walking and turning read its heading every step.
    Ref<Camera> _camera;
    PointerInput& _pointer;
    PhysicsWorld& _physics;
    Ref<NavigationAgent> _agent;
    GameObject& _transform;
    glm::vec2 _startMousePosition{0.0f};
    Ref<RigidBody> _rig;
    Ref<GameObject> _focusTarget;
    float _speed = 2.0f;
    float _speedDefault = 2.0f;
    float _moveZ = 0.0f;
    float _moveX = 0.0f;
    float _magnitude = 0.0f;
    WeaponSystem& _weapomSystem;
};

} // namespace roomfall
