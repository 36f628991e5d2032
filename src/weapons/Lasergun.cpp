/*
 * Holds a beam on the player's target while the gun fires and damages that target with each
 * accepted shot. Two paths run side by side: OnTick shows or hides the beam from the firing flag
 * and the target, while Shot spends the round, hits and heals. They share _tickDamage, which Shot
 * raises and ShowBeam clears, so the bonus lasts no longer than the beam.
 */
#include "weapons/Lasergun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/ReplayEffect.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/GunTally.h"
#include "vocabulary/WeaponData.h"

namespace roomfall {

void Lasergun::Describe(TypeBuilder& type) {
    Weapon::Describe(type);
    type.Field("_beam", &Lasergun::_beam);
}

void Lasergun::Init(WeaponData& data) {
    if (LineRenderer* beam = _beam.Get()) {
        beam->SetEnabled(false);
    }
    // Must come before the impact glow is placed, since it finds the _muzzleFlash that gives the
    // glow its starting position.
    InitStats(data);
    if (data.HitPrefab) {
        GameObject& hit = GetScene().Instantiate(*data.HitPrefab);
        const Transform& origin = _muzzleFlash ? _muzzleFlash->GetTransform() : GetTransform();
        hit.GetTransform().SetPositionAndRotation(origin.Position(), origin.Rotation());
        hit.SetActive(false);
        _hit = hit;
    }
}

void Lasergun::OnTick() {
    // StartReload clears _isShooting, so a tick that finds it still clear during a reload also
    // restarts the ramp.
    ShowBeam(_isShooting && _player ? _player->Target() : nullptr);
}

void Lasergun::ShowBeam(const Collider* target) {
    GameObject* glow = _muzzleFlash ? &_muzzleFlash->Owner() : nullptr;
    if (!target) {
        if (LineRenderer* beam = _beam.Get()) {
            beam->SetEnabled(false);
        }
        if (glow) {
            glow->SetActive(false);
        }
        if (GameObject* hit = _hit.Get()) {
            hit->SetActive(false);
        }
        _tickDamage = 0.0f;
        return;
    }
    const glm::vec3 end = AimPoint(*target);
    if (LineRenderer* beam = _beam.Get()) {
        beam->SetEnabled(true);
        beam->SetPositionCount(2);
        beam->SetPosition(0, beam->GetTransform().Position());
        beam->SetPosition(1, end);
    }
    if (GameObject* hit = _hit.Get()) {
        hit->GetTransform().SetPosition(end);
        LightUp(*hit);
    }
    if (glow) {
        LightUp(*glow);
    }
}

void Lasergun::LightUp(GameObject& glow) {
    // Its sound and sparkle start when the beam comes on and go on while it stays on.
    if (!glow.ActiveSelf()) {
        ReplayEffect(glow);
    }
}

glm::vec3 Lasergun::AimPoint(const Collider& target) {
    const Transform& transform = target.GetTransform();
    return transform.Position() + glm::vec3(0.0f, transform.LossyScale().y / 2.0f, 0.0f);
}

bool Lasergun::Shot() {
    // A shot refused for a reload or an empty magazine hits nothing either.
    if (!Weapon::Shot()) {
        return false;
    }
    const Collider* target = _player->Target();
    // The round is already spent by now, so the shot counts as fired even with nothing to hit.
    if (!target) {
        return true;
    }
    _target = target->Owner();
    // Raised before the damage is worked out, so the first hit already carries 1 percent if the
    // limit is above 0.
    if (_tickDamage < _maxDamage) {
        _tickDamage += 1.0f;
    }
    // With _damage 20 and the ramp at 5, the hit is 20 + 20 * 5 / 100 = 21.
    const float damage = _damage + _damage * _tickDamage / 100.0f;
    // A body that belongs to no enemy takes no hit and gives no health back.
    Enemy* enemy = EnemyBody::EnemyOf(*_target);
    if (!enemy) {
        return true;
    }
    DoDamage(*enemy, damage);
    // From the hit before the roll: no critical doubling, no bought damage bonus.
    const float heal = damage * _lifeSteal / 100.0f;
    // Health is read on both sides of the call, so HealthRestored counts the real change while
    // LifeStolen counts the amount asked for.
    const float before = _player->Health();
    _player->RestoreHealth(heal);
    if (_tally) {
        _tally->LifeStolen += heal;
        _tally->HealthRestored += _player->Health() - before;
    }
    return true;
}

std::optional<GunCardTable> Lasergun::OwnCards() {
    return GunCardTable(UpgradeVariant::Lasergun)
        .Raises(UpgradeType::Range, GunCardTable::Statistic::Range)
        .Share(UpgradeType::Modify, _lifeSteal)
        .Raises(UpgradeType::Firerate, GunCardTable::Statistic::FireRate)
        .Share(UpgradeType::Damage, _maxDamage);
}

// The impact glow was instantiated outside the pools, so the base class does not destroy it.
void Lasergun::OnDestroy() {
    Weapon::OnDestroy();
    if (GameObject* hit = _hit.Get()) {
        GetScene().Destroy(*hit);
    }
}

} // namespace roomfall
