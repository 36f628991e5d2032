#pragma once

#include "enemies/BossController.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <vector>

namespace roomfall {

class Collider;
class GameObject;
class TypeBuilder;

// A turret boss: a rotor that turns toward the player and a barrel that fires magazines of
// straight bullets from its muzzle, with a reload between two magazines. The fight opens with a
// reload. While it reloads the barrel droops, the progress bar under the health bar refills (full
// after 90 % of the reload) and the arena's blocks slide sideways to new places, each to a random
// x within its parent's ±3.3; while it fires the rotor tracks the player, the barrel is held
// level and the muzzle spins.
//
// Each bullet flies on physics ticks and stops at the first thing it overlaps on the wall or the
// player layer: whichever the query reports first decides, so a bullet that meets a wall first
// hurts nobody even when the player is touched too. A magazine is spent when a bullet ends with
// the magazine's count reached, so shots go on coming until the first bullet of a spent magazine
// lands. Once the boss is dead the bullets in flight vanish and nothing more is fired.
class BossGatling final : public BossController {
public:
    // The magazine is refilled on the bar over this share of the reload.
    static constexpr float RefillShare = 0.9f;
    static constexpr float MinFireRate = 0.1f;
    static constexpr float MinReloadTime = 1.0f;
    static constexpr float BulletRadius = 0.2f;
    static constexpr float ImpactLifetime = 2.0f;
    static constexpr float BlockRange = 3.3f;
    static constexpr float BlockSpeed = 1.0f;
    static constexpr float BlockArrived = 0.02f;
    // The barrel's tilt while it does not fire, in degrees about its x axis.
    static constexpr float DroopDegrees = 30.0f;
    static constexpr float DroopTurn = 0.02f;
    static constexpr float RotorTurn = 0.15f;
    static constexpr float BarrelTurn = 0.02f;
    // Degrees of muzzle spin per second, times the interval between shots.
    static constexpr float MuzzleSpin = 10000.0f;

    static void Describe(TypeBuilder& type);

    void ActivateBoss(const roomfall::RoomData& data) override;

    // A magazine is loaded: the turret aims at the player and fires.
    bool IsReadyFire() const { return _isReadyFire; }
    int AmmoCurrent() const { return _ammoCurrent; }
    float FireRate() const { return _fireRate; }
    float Velocity() const { return _velocity; }
    // The muzzle the bullets leave from, along its forward direction.
    const GameObject* ShotPoint() const { return _shotPoint.Get(); }
    // The template the bullets in flight are copies of, at the scene's root under its name.
    const GameObject* BulletPrefab() const { return _bulletPrefab.Get(); }
    // The arena blocks that slide at each reload.
    const std::vector<Ref<GameObject>>& Blocks() const { return _blocks; }

protected:
    void OnStart() override;
    void OnTick() override;
    void SetBarProgress() override;
    void BoostPerRank() override;

private:
    void ReloadDone();
    void Fire();
    // The magazine is spent or the fight starts: reload, refill the bar, slide the blocks.
    void StartReload();
    void LookAtTarget();
    void Droop();

    Routine Projectile();
    Routine RefreshAmmoBar();
    Routine MoveBlock(Ref<GameObject> block);

    Ref<GameObject> _barrel;
    Ref<GameObject> _shotPoint;
    TemplateRef _bulletPrefab;
    TemplateRef _impactPrefab;
    float _damage = 10.0f;
    float _damageBoostRank = 0.1f;
    float _fireRate = 0.1f;
    float _fireRateBoostRank = 0.05f;
    float _velocity = 10.0f;
    float _velocityBoostRank = 0.1f;
    int _ammo = 50;
    float _ammoBoostRank = 0.05f;
    float _reloadTime = 3.0f;
    float _reloadBoostRank = 0.05f;
    std::vector<Ref<GameObject>> _blocks;
    int _ammoCurrent = 0;
    bool _isReadyFire = false;
    // Kept between the bullets' queries so that a stream of shots allocates nothing once warm.
    std::vector<Collider*> _found;
};

} // namespace roomfall
