/*
 * Turns a pointer drag into walking, facing and a walk direction relative to the character.
 * Execute records where a drag starts, eases the values out once the pointer is up, and moves
 * characters without a rigid body. FixedExecute turns the character and moves those with a body.
 * Both refresh the magnitude before Moving, which checks the ground first so that the speed is
 * current. A focus target takes over the turning, while walking still follows the drag.
 */
#include "player/MovementSystem.h"

#include "platform/graphics/Camera.h"
#include "platform/input/PointerInput.h"
#include "platform/math/Rotation.h"
#include "platform/math/VectorMath.h"
#include "platform/math/Yaw.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "player/WalkStick.h"
#include "player/WeaponSystem.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/WeaponData.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace roomfall {

namespace {

constexpr float DegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr float GroundCheckDistance = 1.0f;
constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};

} // namespace

// Members are initialised in the order they are declared, so _scene must be declared before the
// members read through it. The object must be in a scene with a PhysicsWorld; the agent and the
// body may be missing.
MovementSystem::MovementSystem(GameObject& t, float speed, WeaponSystem& weapomSystem)
    : _scene(*t.GetScene()), _camera(Camera::Main(_scene)), _pointer(_scene.Services().Pointer),
      _physics(*_scene.GetSystem<PhysicsWorld>()), _agent(t.GetComponent<NavigationAgent>()), _transform(t),
      _rig(t.GetComponent<RigidBody>()), _speed(speed), _speedDefault(speed), _weapomSystem(weapomSystem) {
}

void MovementSystem::Execute() {
    if (_pointer.PressedThisFrame()) {
        StartMoving();
    } else if (!_pointer.Held()) {
        if (_moveZ != 0.0f) {
            _moveZ = Lerp(_moveZ, 0.0f, EaseOutFactor);
        }
        if (_moveX != 0.0f) {
            _moveX = Lerp(_moveX, 0.0f, EaseOutFactor);
        }
        _magnitude = Lerp(_magnitude, 0.0f, EaseOutFactor);
    } else if (!_rig) {
        GetMagnitude();
        Moving(_scene.GetTime().DeltaTime());
    }
}

void MovementSystem::FixedExecute() {
    const float deltaTime = _scene.GetTime().DeltaTime();
    // Facing the target reads nothing of the pointer, so no way a touch began or ended can stop it.
    if (_focusTarget) {
        FaceFocusTarget();
    }
    // The physics ticks of a frame run before its frame tick, so in the frame of a press the drag
    // start still lies where the last drag began; the new drag counts from the next frame on.
    if (_pointer.PressedThisFrame()) {
        return;
    }
    if (_rig && _pointer.Held()) {
        GetMagnitude();
        Moving(deltaTime);
    }
    if (!_focusTarget) {
        TurnTowardWalk(deltaTime);
    }
}

void MovementSystem::FocusTarget(const Collider* t) {
    _focusTarget = t ? &t->Owner() : nullptr;
}

void MovementSystem::StartMoving() {
    _startMousePosition = _pointer.Position();
}

void MovementSystem::StopMovingForce() {
    // Drops to zero at once where Execute would ease out. A drag still held fills the values again
    // at the next move.
    _moveZ = 0.0f;
    _moveX = 0.0f;
    _magnitude = 0.0f;
}

bool MovementSystem::IsWalking() const {
    // The drag start is not cleared on release, so the drag alone would not tell that the pointer
    // is up.
    return _pointer.Held() && HasDrag();
}

glm::vec2 MovementSystem::Drag() const {
    return _pointer.Position() - _startMousePosition;
}

bool MovementSystem::HasDrag() const {
    return glm::length(Drag()) > WalkStick::DeadZone;
}

float MovementSystem::GetMagnitude() {
    _magnitude = WalkStick::StrengthForDrag(glm::length(Drag()));
    return _magnitude;
}

float MovementSystem::CameraYaw() const {
    const Camera* camera = _camera.Get();
    return camera ? ToEulerDegrees(camera->GetTransform().Rotation()).y : 0.0f;
}

glm::vec3 MovementSystem::GetDirectionNormalized() const {
    const glm::vec2 drag = Drag();
    // A drag of (0, 1) gives atan2(-1, 0) = -90 degrees, which cancels the 90 and leaves the
    // camera's yaw; a drag of (1, 0) gives 0 and so yaw + 90.
    return DirectionForYaw(CameraYaw() + 90.0f + std::atan2(-drag.y, drag.x) * DegreesPerRadian);
}

void MovementSystem::CheckGround() {
    const auto hit = _physics.Raycast(_transform.GetTransform().Position(), Down, GroundCheckDistance);
    // Without ground in reach the last speed stays in force.
    if (!hit) {
        return;
    }
    if (hit->HitCollider->Owner().CompareTag(Tags::NoGravity)) {
        _speed = _speedDefault * NoGravitySpeedFactor;
    } else {
        _speed = _speedDefault - _weapomSystem.GetWeaponData().MovementDecreaseModifer;
    }
}

void MovementSystem::Moving(float deltaTime) {
    if (!HasDrag()) {
        return;
    }
    CheckGround();
    Transform& transform = _transform.GetTransform();
    const glm::vec3 direction = GetDirectionNormalized();
    // The direction is split along the character's own axes: walking straight to its right gives
    // _moveZ 0 and _moveX 1.
    _moveZ = glm::dot(direction, glm::normalize(transform.Forward()));
    _moveX = glm::dot(direction, glm::normalize(transform.Right()));
    const glm::vec3 next = transform.Position() + direction * GetSpeed() * deltaTime;
    if (_agent) {
        transform.SetPosition(next);
        _agent->SetDestination(next);
    } else if (_rig) {
        // The physics step moves the body there, so walls stop it; the step is taken once.
        _rig->MovePosition(next);
    } else {
        transform.SetPosition(next);
    }
}

void MovementSystem::FaceFocusTarget() {
    Transform& transform = _transform.GetTransform();
    glm::vec3 toTarget = _focusTarget->GetTransform().Position() - transform.Position();
    // Dropping the height keeps the character upright; a target straight above or below then
    // leaves a zero vector, which has no direction to look in.
    toTarget.y = 0.0f;
    if (glm::dot(toTarget, toTarget) > 0.0f) {
        transform.SetRotation(Slerp(transform.Rotation(), LookRotation(toTarget), FocusTurnFactor));
    }
}

void MovementSystem::TurnTowardWalk(float deltaTime) {
    if (!HasDrag()) {
        return;
    }
    Transform& transform = _transform.GetTransform();
    const glm::vec2 drag = Drag();
    // Yields the same yaw as GetDirectionNormalized: a drag of (0, 1) adds 0 and a drag of (1, 0)
    // adds 90 to the camera's yaw.
    const float goal = CameraYaw() + std::atan2(drag.x, drag.y) * DegreesPerRadian;
    transform.SetRotation(RotateTowards(transform.Rotation(), YawRotation(goal), TurnSpeed * deltaTime));
}

} // namespace roomfall
