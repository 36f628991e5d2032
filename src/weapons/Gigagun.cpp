#include "weapons/Gigagun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "progression/UpgradeData.h"
#include "weapons/WeaponData.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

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
    while (bullet.Bullet && bullet.Bullet->ActiveSelf()) {
        GameObject& object = *bullet.Bullet;
        const std::vector<Collider*>& hits = FlyStraight(object);
        // A bullet that has flown out of range still deals this frame's hit.
        if (IsOutOfRange(object)) {
            object.SetActive(false);
        }
        if (GameObject* target = FirstNewTarget(hits, bullet)) {
            Hit(bullet, *target);
        }
        co_await NextFrame{};
    }
}

GameObject* Gigagun::FirstNewTarget(const std::vector<Collider*>& hits, const BulletData& bullet) {
    for (const Collider* hit : hits) {
        GameObject* object = &hit->Owner();
        const bool hitBefore =
            std::any_of(bullet.Targets.begin(), bullet.Targets.end(),
                        [object](const Ref<GameObject>& target) { return target.Get() == object; });
        if (!hitBefore) {
            return object;
        }
    }
    return nullptr;
}

void Gigagun::Hit(BulletData& bullet, GameObject& target) {
    Enemy* enemy = EnemyBody::EnemyOf(target);
    bullet.Targets.emplace_back(target);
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
    const Transform& transform = object.GetTransform();
    HitFX(transform.Position(), transform.Rotation());
    if (_troughtPercent < static_cast<float>(GetScene().Services().Rng.Range(1, 100))) {
        object.SetActive(false);
    }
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

void Gigagun::Upgrade(const UpgradeData& data, int count) {
    Weapon::Upgrade(data, count);
    if (data.Variant == UpgradeVariant::Gigagun) {
        const float times = static_cast<float>(count);
        switch (data.Type) {
        case UpgradeType::Firerate:
            UpgradeFireRate(data.Value, count);
            break;
        case UpgradeType::Damage:
            _extraDamagePercent = data.Value * times;
            break;
        case UpgradeType::Modify:
            _troughtPercent = data.Value * times;
            break;
        case UpgradeType::Reload:
            _data->ReloadTime = _reloadDefault + data.Value / 100.0f * _reloadDefault * times;
            break;
        default:
            break;
        }
    }
    UpdateStats();
}

} // namespace roomfall
