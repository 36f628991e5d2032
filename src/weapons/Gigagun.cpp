#include "weapons/Gigagun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace roomfall {

void Gigagun::Describe(TypeBuilder& type) {
    Weapon::Describe(type);
    type.Field("_barrel", &Gigagun::_barrel);
}

bool Gigagun::Shot() {
    // A shot refused for a reload or an empty magazine launches nothing and counts no bullet.
    if (!Weapon::Shot()) {
        return false;
    }
    Projectile();
    return true;
}

void Gigagun::Projectile() {
    GameObject* launched = LaunchBullet();
    if (!launched) {
        return;
    }
    BulletData bullet;
    bullet.Bullet = launched;
    bullet.Index = ++_projectileNumToExtraDamage;
    if (_projectileNumToExtraDamage >= ExtraDamageIndex) {
        _projectileNumToExtraDamage = 0;
    }
    StartRoutine(Flight(std::move(bullet)));
}

Routine Gigagun::Flight(BulletData bullet) {
    std::optional<glm::vec3> from = LaunchSweepStart(*bullet.Bullet);
    while (bullet.Bullet && bullet.Bullet->ActiveSelf()) {
        GameObject& object = *bullet.Bullet;
        const std::vector<BulletHit>& hits = FlyStraight(object, std::exchange(from, std::nullopt));
        // A bullet that has flown out of range still deals this frame's hits.
        if (IsOutOfRange(object)) {
            object.SetActive(false);
        }
        // Every enemy met in this step, in the order met, until one stops the bullet.
        for (const BulletHit& hit : hits) {
            if (!HasHit(bullet, *hit.Target) && !Hit(bullet, hit)) {
                break;
            }
        }
        co_await NextFrame{};
    }
}

bool Gigagun::HasHit(const BulletData& bullet, const GameObject& target) {
    return std::any_of(bullet.Targets.begin(), bullet.Targets.end(),
                       [&target](const Ref<GameObject>& hit) { return hit.Get() == &target; });
}

bool Gigagun::Hit(BulletData& bullet, const BulletHit& hit) {
    Enemy* enemy = EnemyBody::EnemyOf(*hit.Target);
    bullet.Targets.emplace_back(*hit.Target);
    float damage = _damage;
    if (bullet.Index == ExtraDamageIndex) {
        damage += _extraDamagePercent / 100.0f * damage;
        _projectileNumToExtraDamage = 0;
    }
    // A collider that belongs to no enemy takes no damage; the bullet treats it as any hit.
    if (enemy) {
        DoDamage(*enemy, damage);
    }
    GameObject& object = *bullet.Bullet;
    HitFX(hit.Position, object.GetTransform().Rotation());
    if (_troughtPercent < static_cast<float>(GetScene().Services().Rng.Range(1, 100))) {
        object.SetActive(false);
        return false;
    }
    return true;
}

void Gigagun::OnTick() {
    if (!_isShooting || !_barrel) {
        return;
    }
    // Spins at twice the fire rate in degrees a second, about the barrel's own up axis.
    const float degrees = _fireRate * 2.0f * GetScene().GetTime().DeltaTime();
    Transform& barrel = _barrel->GetTransform();
    barrel.SetLocalRotation(barrel.LocalRotation() *
                            glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

std::optional<GunCardTable> Gigagun::OwnCards() {
    return GunCardTable(UpgradeVariant::Gigagun)
        .Raises(UpgradeType::Firerate, GunCardTable::Statistic::FireRate)
        .Share(UpgradeType::Damage, _extraDamagePercent)
        .Share(UpgradeType::Modify, _troughtPercent)
        .Raises(UpgradeType::Reload, GunCardTable::Statistic::Reload);
}

} // namespace roomfall
