#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "player/GroundType.h"

#include <glm/vec4.hpp>

namespace roomfall {

class Animator;
class TypeBuilder;

// What a character's behaviour calls to show itself: its animator parameters and, for a view
// that has one, its HUD. The base drives the animator on its own object; the HUD operations do
// nothing here and are filled in by the player's view.
//
// Animator parameters: "MoveX", "MoveZ" and "ReloadSpeed" (floats), "Reload", "Aiming",
// "Gravity" and "Dead" (bools), "Shot" (trigger).
class CharacterView : public Behaviour {
public:
    // Registers the timed call "UpdateAnimationReloadStop"; views call it from their own Describe.
    static void Describe(TypeBuilder& type);

    // Plays the reload at the speed that fits `time` seconds and ends it after them; nothing
    // while a reload is showing.
    virtual void UpdateAnimationReload(float time);
    virtual void UpdateAnimationReloadStop();
    virtual void GetDamage() {}
    virtual void AddXP(float xp) { (void)xp; }
    virtual void UpdateHealth(float hp) { (void)hp; }
    virtual float GetHealth() const { return 0.0f; }
    virtual void RestoreHealth(float hp) { (void)hp; }
    virtual void UpdateAmmo(int ammo) { (void)ammo; }
    virtual void SetMaxAmmo(int ammo, glm::vec4 color) {
        (void)ammo;
        (void)color;
    }
    // Shows a new balance on the character's own counters; the wallet calls these.
    virtual void ShowCash(float cash) { (void)cash; }
    virtual void ShowBio(float bio) { (void)bio; }
    virtual void FootstepSound(GroundType type, float volumeScale) {
        (void)type;
        (void)volumeScale;
    }
    // Shows how long the character has stood at a shop zone or a fork door, `value` from 0 to 1;
    // true once the bar is full.
    virtual bool IsInteractBarDone(float value) {
        (void)value;
        return false;
    }

    // Stops a reload and gives the animator the animation set of the gun saved as equipped.
    void EquipWeaponAnimator();
    void UpdateAnimationMove(float x, float z);
    void UpdateAnimationDead();
    void UpdateAnimationShot();
    void UpdateAnimationAim(bool state);

protected:
    void OnCreate() override;

    Animator& Anim() const;

private:
    Ref<Animator> _anim;
};

} // namespace roomfall
