/*
 * On each tick the chest compares its distance to the player with the activation range, and the
 * first tick inside it runs Open. That rolls the drop list, passes every successful roll to the
 * PickableController and switches the open-state object on. The lid is then animated tick by tick
 * until the delayed DisableBox call turns the component off. OnStart has to run first, since it
 * finds the player and the spawner and records the lid's resting place.
 */
#include "progression/Chest.h"

#include "platform/graphics/HitFlash.h"
#include "platform/math/Rotation.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "progression/PickableController.h"
#include "vocabulary/LevelRoom.h"

#include <glm/geometric.hpp>

namespace roomfall {

namespace {

// A vector shorter than this counts as having no direction, because normalizing it would divide by
// a length near zero.
constexpr float ShortestDirection = 0.00001f;

} // namespace

void Chest::Describe(TypeBuilder& type) {
    type.Field("_dropBoost", &Chest::_dropBoost)
        .Within(0, 100)
        .Field("_drop", &Chest::_drop)
        .Field("_lid", &Chest::_lid)
        .Required()
        .Field("_openState", &Chest::_openState)
        .Required()
        .Method("DisableBox", &Chest::DisableBox)
        .TimedCall("DisableBox");
}

bool Chest::RollDrops(float roll, float chance) {
    return roll < chance;
}

float Chest::LidHop(float seconds) {
    if (seconds <= 0.0f || seconds >= LidHopSeconds) {
        return 0.0f;
    }
    const float share = seconds / LidHopSeconds;
    // The product share * (1 - share) peaks at 0.25, so the factor 4 makes the top exactly
    // LidHopHeight. At 0.15 s the share is 0.5 and the lid is 0.35 up; at 0.075 s it is 0.25 and
    // the lid is 0.2625 up.
    return 4.0f * LidHopHeight * share * (1.0f - share);
}

bool Chest::IsOpen() const {
    const GameObject* openState = _openState.Get();
    return openState && openState->ActiveSelf();
}

void Chest::OnStart() {
    _pickable = GetScene().FindObjectOfType<PickableController>();
    _playerController = GetScene().FindObjectOfType<PlayerController>();
    if (const GameObject* lid = _lid.Get()) {
        _lidPlace = lid->GetTransform().LocalPosition();
    }
}

void Chest::OnTick() {
    const PlayerController* player = _playerController.Get();
    // Open dereferences the open-state object without a check of its own and relies on this one.
    if (!player || !_lid || !_openState) {
        return;
    }
    if (glm::distance(GetTransform().Position(), player->GetTransform().Position()) < ActivateDistance &&
        !IsOpen()) {
        Open();
    }
    // Tested again rather than in an else branch, so the lid starts moving in the same tick that
    // opens the chest.
    if (IsOpen()) {
        Transform& lid = _lid->GetTransform();
        // Each tick covers 5 % of the turn still left, so the swing starts fast and slows down:
        // after 14 ticks about half of it remains (0.95^14 ≈ 0.49).
        lid.SetLocalRotation(
            Slerp(lid.LocalRotation(), FromEulerDegrees({LidOpenDegrees, 0.0f, 0.0f}), LidSwing));
        _sinceOpen += GetScene().GetTime().DeltaTime();
        // The hop is added to the recorded resting place, not to the current position, so offsets
        // do not pile up.
        lid.SetLocalPosition(_lidPlace + glm::vec3(0.0f, LidHop(_sinceOpen), 0.0f));
    }
}

void Chest::Open() {
    const LevelRoom* room = LevelRoom::Nearest(Owner());
    const int rank = room ? room->Rank() : 1;
    GameObject& openState = *_openState;
    glm::vec3 right = GetTransform().Right();
    // With no usable direction the offset becomes zero and the drops gather at the open-state
    // object.
    right = glm::length(right) < ShortestDirection ? glm::vec3(0.0f) : glm::normalize(right);
    Random& random = GetScene().Services().Rng;
    for (const PickableDrop& entry : _drop) {
        const int rolls = PickableDrop::RollCount(_dropBoost, rank, entry.Value);
        for (int roll = 0; roll < rolls; ++roll) {
            const glm::vec3 point = openState.GetTransform().Position() +
                                    right * random.Range(-ScatterHalfWidth, ScatterHalfWidth);
            // Both random numbers are drawn for every roll, whether it hits or not. With a chance
            // of 30, a roll of 29.9 drops and a roll of 30 does not.
            if (RollDrops(random.Range(1.0f, 100.0f), entry.Chance) && _pickable) {
                // The sideways scatter is already in the point, so the spawner is told not to add
                // its own.
                _pickable->AddResource(entry.Type, point, 1.0f, false);
            }
        }
    }
    openState.SetActive(true);
    _sinceOpen = 0.0f;
    if (HitFlash* flash = Owner().GetComponent<HitFlash>()) {
        flash->Play();
    }
    // The string has to stay equal to the method name registered in Describe.
    Invoke("DisableBox", StillSeconds);
}

void Chest::DisableBox() {
    SetEnabled(false);
}

} // namespace roomfall
