/*
 * Dresses a character on creation by leaving one active child under each chosen parent object,
 * then looks up its view. The picks share the scene's random generator, so adding or moving one
 * changes what the later ones draw. Derived classes that override OnCreate have to call this one
 * before they use View.
 */
#include "player/CharacterController.h"

#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/CharacterView.h"

namespace roomfall {

void CharacterController::Describe(TypeBuilder& type) {
    type.Field("_mask", &CharacterController::_mask)
        .Field("_weaponContainer", &CharacterController::_weaponContainer)
        .Required()
        .Field("_isUseRandomsSkin", &CharacterController::_isUseRandomsSkin)
        .Field("_isUseRandomsWeapon", &CharacterController::_isUseRandomsWeapon)
        .Field("_heads", &CharacterController::_heads)
        .Field("_bodies", &CharacterController::_bodies)
        .Field("_legs", &CharacterController::_legs)
        .Field("_extras", &CharacterController::_extras)
        .Needs<CharacterView>("CharacterView");
}

GameObject& CharacterController::WeaponContainer() const {
    return *_weaponContainer;
}

CharacterView& CharacterController::View() const {
    return *_view;
}

void CharacterController::OnCreate() {
    if (_isUseRandomsWeapon) {
        PickOneChild(_weaponContainer.Get());
    }
    if (_isUseRandomsSkin) {
        PickOneChild(_heads.Get());
        PickOneChild(_bodies.Get());
        PickOneChild(_legs.Get());
        // When this roll fails, the extras keep the active states they had before; they are not
        // hidden.
        if (GetScene().Services().Rng.Range(0, ExtraOneIn) == 0) {
            PickOneChild(_extras.Get());
        }
    }
    _view = Owner().GetComponent<CharacterView>();
}

void CharacterController::PickOneChild(GameObject* parent) {
    if (!parent || parent->ChildCount() == 0) {
        return;
    }
    for (std::size_t index = 0; index < parent->ChildCount(); ++index) {
        parent->Child(index).SetActive(false);
    }
    const int count = static_cast<int>(parent->ChildCount());
    // The upper bound has to be exclusive: with three children the index may be 0, 1 or 2.
    parent->Child(static_cast<std::size_t>(GetScene().Services().Rng.Range(0, count))).SetActive(true);
}

} // namespace roomfall
