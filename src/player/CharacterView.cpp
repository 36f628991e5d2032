/*
 * Translates calls from a character's behaviour into parameters of the animator on the same
 * object. OnCreate finds the animator and declares the parameters, so it has to run before the
 * other methods. A reload also starts a timed call that ends it, and the Reload parameter itself
 * records whether one is showing.
 */
#include "player/CharacterView.h"

#include "platform/animation/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

namespace roomfall {

void CharacterView::Describe(TypeBuilder& type) {
    type.Needs<Animator>()
        .Method("UpdateAnimationReloadStop", &CharacterView::UpdateAnimationReloadStop)
        .TimedCall("UpdateAnimationReloadStop");
}

Animator& CharacterView::Anim() const {
    return *_anim;
}

void CharacterView::OnCreate() {
    _anim = Owner().GetComponent<Animator>();
    for (const char* name : {"MoveX", "MoveZ", "ReloadSpeed"}) {
        _anim->DeclareFloat(name);
    }
    for (const char* name : {"Reload", "Aiming", "Gravity", "Dead"}) {
        _anim->DeclareBool(name);
    }
    _anim->DeclareTrigger("Shot");
}

void CharacterView::UpdateAnimationReload(float time) {
    if (_anim->GetBool("Reload")) {
        return;
    }
    // A reload cut short by EquipWeaponAnimator leaves its timed call pending. Say 2 seconds start
    // at 0, are cut at 0.5, and a new reload starts at 1: the old call would end it at 2.
    CancelInvoke("UpdateAnimationReloadStop");
    // A reload of 2 seconds plays at speed 0.5; `time` must not be zero.
    _anim->SetFloat("ReloadSpeed", 1.0f / time);
    _anim->SetBool("Reload", true);
    Invoke("UpdateAnimationReloadStop", time);
}

void CharacterView::UpdateAnimationReloadStop() {
    _anim->SetBool("Reload", false);
    _anim->SetFloat("ReloadSpeed", 1.0f);
}

void CharacterView::EquipWeaponAnimator() {
    UpdateAnimationReloadStop();
    const SceneServices& services = GetScene().Services();
    // With no record for the stored value, the animator keeps its controller.
    if (const WeaponData* record =
            WeaponData::Find(services.Content, services.Store.GetInt(PlayerWeaponEquipKey))) {
        _anim->SetController(record->Controller);
    }
}

void CharacterView::UpdateAnimationMove(float x, float z) {
    _anim->SetFloat("MoveX", x);
    _anim->SetFloat("MoveZ", z);
}

void CharacterView::UpdateAnimationDead() {
    _anim->SetBool("Dead", true);
}

void CharacterView::UpdateAnimationShot() {
    _anim->SetTrigger("Shot");
}

void CharacterView::UpdateAnimationAim(bool state) {
    _anim->SetBool("Aiming", state);
}

} // namespace roomfall
