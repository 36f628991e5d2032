#pragma once

#include "platform/scene/Ref.h"
#include "weapons/Weapon.h"

namespace roomfall {

class LineRenderer;

// The beam gun: no projectiles and no pools. While the player fires at a target, a beam runs from
// the gun to the target with a glow where it lands; every shot of the cadence that spends a round
// hits the target, one percentage point harder than the shot before, up to the ramp's limit, and
// gives the player back the share of the hit that its Modify cards set, as health. The ramp starts again from nothing whenever the beam goes out (firing
// stops or the target is lost). Its own cards raise the fire rate, the ramp's limit, the health
// given back, and the range, which the targeting radius and the range circle follow at once.
class Lasergun : public Weapon {
public:
    static void Describe(TypeBuilder& type);

    bool Shot() override;

protected:
    // The Lasergun's own cards: Range, Modify, Firerate and Damage.
    std::optional<GunCardTable> OwnCards() override;
    void OnTick() override;
    // Destroys the beam's impact glow too.
    void OnDestroy() override;
    // The muzzle glow and the impact glow instead of pools; the beam starts hidden.
    void Init(WeaponData& data) override;
    // Nothing: the beam's glow follows the firing flag instead of the shots.
    void MuzzleFlash() override {}

private:
    // The beam's end on the target: its position raised by half its height.
    static glm::vec3 AimPoint(const Collider& target);
    // Shows the beam while firing at a target, and otherwise hides it and restarts the ramp.
    void ShowBeam(const Collider* target);
    // Switches a glow on, starting its effect afresh, unless it is on already.
    static void LightUp(GameObject& glow);

    Ref<LineRenderer> _beam;
    // The ramp's bonus now, in percent.
    float _tickDamage = 0.0f;
    // The ramp's limit, in percent.
    float _maxDamage = 0.0f;
    // Percent of each hit's damage given back to the player as health.
    float _lifeSteal = 0.0f;
    Ref<GameObject> _target;
    // The glow where the beam lands.
    Ref<GameObject> _hit;
};

} // namespace roomfall
