#pragma once

#include "platform/scene/Ref.h"
#include "weapons/Weapon.h"

namespace roomfall {

// The plain gun of straight bullets. Every shot that spends a round sends one bullet of the pool
// straight ahead; the first enemy it meets on its way takes the hit and stops it, and a bullet that flies
// past the gun's range is put away. Its own cards raise the magazine and the fire rate, add
// damage to every hit and add to the player's critical chance.
class Blastgun : public Weapon {
public:
    bool Shot() override;

protected:
    // The Blastgun's own cards: Ammo, Firerate, Damage and Crit.
    std::optional<GunCardTable> OwnCards() override;

private:
    // Percent of each hit's damage added to it.
    float _extraDamage = 0.0f;

    void Projectile();
    // Flies the bullet once per frame, from the launch frame on, until it hits or misses; ends
    // at its next step once the bullet is switched off or gone (with the gun, which owns it).
    Routine Flight(Ref<GameObject> bullet);
    void Hit(const GameObject& bullet, const BulletHit& hit);
};

} // namespace roomfall
