/*
 * Republishes the gun's damage, hit-effect and raycast steps for direct calls, and reads its pools
 * and fire rate through accessors that keep no state of their own.
 */
#pragma once

#include "weapons/Weapon.h"

#include <cstddef>

namespace roomfall {

// The gun base with its inner operations and pools open to tests.
class ExposedWeapon : public Weapon {
public:
    // Forwards to the base unchanged, since this class adds no fields to describe.
    static void Describe(TypeBuilder& type) { Weapon::Describe(type); }

    using Weapon::DoDamage;
    using Weapon::HitDamage;
    using Weapon::HitFX;
    using Weapon::Raycast;

    std::size_t MuzzleFlashCount() const { return _muzzleFlashPool.Size(); }
    std::size_t BulletCount() const { return _bulletPool.Size(); }
    std::size_t HitCount() const { return _hitPool.Size(); }
    // The method is const, but the object it returns is not, so a caller can alter the pooled
    // bullet.
    GameObject* Bullet(std::size_t index) const { return _bulletPool.At(index); }
    GameObject* Hit(std::size_t index) const { return _hitPool.At(index); }
    std::size_t MuzzleID() const { return _muzzleFlashPool.Position(); }
    float FireRate() const { return _fireRate; }
};

} // namespace roomfall
