/*
 * Turns the distance walked into footfalls and each accepted footfall into a routine, which waits
 * out the delay, casts a ray at the ground under the foot and picks the sound by the ground's tag.
 * The pending delay is shared between the frame's walk and the routine: it counts down while a
 * step is pending and is refilled afterwards, so a value below the default also means that a step
 * is pending.
 */
#include "player/PlayerFootsteps.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/CharacterView.h"
#include "player/MovementSystem.h"
#include "vocabulary/SceneContract.h"

namespace roomfall {

namespace {

constexpr float FootRayLift = 1.0f;
constexpr float FootRayDistance = 2.0f;

} // namespace

PlayerFootsteps::PlayerFootsteps(Behaviour& owner, CharacterView& view, MovementSystem& movement,
                                 Ref<GameObject> leftFoot, Ref<GameObject> rightFoot, float delay)
    : _owner(owner), _view(view), _movement(movement), _leftFoot(std::move(leftFoot)),
      _rightFoot(std::move(rightFoot)), _delayDefault(delay), _delayLeft(delay) {
}

void PlayerFootsteps::Walk(bool grounded) {
    if (!grounded || !_movement.IsWalking()) {
        _walkCycle.Stop();
        return;
    }
    // The walk clip's pace follows the walking speed; paused, the frame walks no distance.
    const FootType landed =
        _walkCycle.Advance(_movement.GetSpeed() * _owner.GetScene().GetTime().DeltaTime());
    if (landed != FootType::None) {
        Footstep(landed);
    }
}

void PlayerFootsteps::Footstep(FootType foot) {
    // A foot that lands during a countdown is dropped, not queued.
    if (_delayLeft < _delayDefault || (foot != FootType::Left && foot != FootType::Right)) {
        return;
    }
    _owner.StartRoutine(FootstepRoutine(_owner, *this, foot == FootType::Right ? _rightFoot : _leftFoot));
}

Routine PlayerFootsteps::FootstepRoutine(Behaviour& owner, PlayerFootsteps& steps, Ref<GameObject> foot) {
    const float delay = steps._delayLeft;
    while (steps._delayLeft > 0.0f) {
        steps._delayLeft -= owner.GetScene().GetTime().DeltaTime();
        co_await EndOfFrame{};
    }
    if (foot) {
        steps.Sound(*foot);
    }
    // Refilled even when the foot object is gone; otherwise the test in Footstep would turn away
    // every later step.
    steps._delayLeft = delay;
}

void PlayerFootsteps::Sound(const GameObject& foot) {
    // Starting 1 above the foot with a length of 2, the ray of an upright player reaches 1 below
    // it, so ground slightly above the foot is still met.
    const glm::vec3 origin = foot.GetTransform().Position() + glm::vec3(0.0f, FootRayLift, 0.0f);
    const auto hit = _owner.GetScene().GetSystem<PhysicsWorld>()->Raycast(
        origin, -_owner.GetTransform().Up(), FootRayDistance, Layers::PickableMask);
    if (!hit) {
        return;
    }
    const GameObject& ground = hit->HitCollider->Owner();
    const float magnitude = _movement.GetMagnitude();
    if (ground.CompareTag(Tags::Concrete)) {
        _view.FootstepSound(GroundType::Default, magnitude);
    }
    if (ground.CompareTag(Tags::Nature)) {
        _view.FootstepSound(GroundType::Nature, magnitude);
    }
    if (ground.CompareTag(Tags::Road)) {
        _view.FootstepSound(GroundType::Road, magnitude);
    }
}

} // namespace roomfall
