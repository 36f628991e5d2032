#pragma once

#include "platform/scene/Ref.h"
#include "weapons/Weapon.h"

#include <vector>

namespace roomfall {

class BoxCollider;
class PhysicsWorld;

// The flamethrower: no bullets, one flame that burns in front of the gun while the player fires.
// Every shot of the cadence that spends a round scorches every enemy inside the flame's box, with
// a share of the enemy's current health added to the hit, and may slow it; while the flame burns
// the player takes less damage. Its own cards raise the fire rate, the health share, the damage
// the player is spared and the slow.
//
// The muzzle flash object is the flame: it carries the sound source, the box collider that is the
// flame's area (kept disabled in the content, so that it describes the area and blocks nothing)
// and the flame's particle effect.
class Flamegun : public Weapon {
public:
    // How long a scorched enemy stays slowed, in seconds.
    static constexpr float SlowSeconds = 2.0f;

    // The health share, slow and damage reduction start at 0 unless the gun object sets them;
    // the gun's cards replace them.
    static void Describe(TypeBuilder& type);

    bool Shot() override;

protected:
    // The Flamegun's own cards: Firerate, Damage, Modify and Slow.
    std::optional<GunCardTable> OwnCards() override;
    void OnCreate() override;
    void OnDestroy() override;
    // Lights the flame while the gun fires, puts it out otherwise, and hands the player the
    // matching damage reduction.
    void OnTick() override;
    // No pools: the flame is the one effect.
    void Init(WeaponData& data) override;
    // Each shot's effect is the flame that already burns.
    void MuzzleFlash() override {}

private:
    bool IsBurning() const;
    void Light();
    void PutOut();
    void Scorch(Enemy& enemy);

    Ref<BoxCollider> _boxFire;
    // Percent of an enemy's current health added to each hit.
    float _currentPercentDamageHP = 0.0f;
    // Slow strength in percent.
    float _slowModifer = 0.0f;
    // Percent of the damage the player is spared while the flame burns.
    float _reduceDamage = 0.0f;

    PhysicsWorld* _physics = nullptr;
    std::vector<Collider*> _inFlame;
};

} // namespace roomfall
