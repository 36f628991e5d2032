#pragma once

#include "platform/scene/Ref.h"
#include "weapons/Weapon.h"

#include <vector>

namespace roomfall {

// The rotary gun: its barrel spins while the player fires, and each shot that spends a round sends
// a bullet straight ahead. A bullet may go on through an enemy it hits, by the pierce chance, to
// the next one it meets, but never hits the same enemy twice. Bullets are numbered 1 to 10 in turn as they
// are launched; a tenth bullet deals extra damage, and its hit starts the count again from 0. Its own cards
// raise the fire rate, the tenth bullet's damage and the pierce chance, and change the reload time.
class Gigagun : public Weapon {
public:
    static void Describe(TypeBuilder& type);

    bool Shot() override;

protected:
    // The Gigagun's own cards: Firerate, Damage, Modify and Reload.
    std::optional<GunCardTable> OwnCards() override;
    void OnTick() override;

private:
    // The number of the bullet that deals the extra damage.
    static constexpr int ExtraDamageIndex = 10;

    // One bullet in flight.
    struct BulletData {
        // Its number in the cycle, 1 to 10.
        int Index = 0;
        Ref<GameObject> Bullet;
        // The objects it has hit, each at most once.
        std::vector<Ref<GameObject>> Targets;
    };

    void Projectile();
    // Flies the bullet once per frame, from the launch frame on, until a hit stops it or it
    // misses; ends at its next step once the bullet is switched off or gone (with the gun, which
    // owns it).
    Routine Flight(BulletData bullet);
    static bool HasHit(const BulletData& bullet, const GameObject& target);
    // Deals the hit; true when the bullet goes on through the enemy.
    bool Hit(BulletData& bullet, const BulletHit& hit);

    Ref<GameObject> _barrel;
    // Bullets launched since the count last started again.
    int _projectileNumToExtraDamage = 0;
    // Extra damage of a tenth bullet, in percent of its damage.
    float _extraDamagePercent = 0.0f;
    // Chance in percent that a bullet goes on after a hit.
    float _troughtPercent = 0.0f;
};

} // namespace roomfall
