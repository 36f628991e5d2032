#include "weapons/Blastgun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"

#include <utility>

namespace roomfall {

bool Blastgun::Shot() {
    // A shot refused for a reload or an empty magazine launches nothing either.
    if (!Weapon::Shot()) {
        return false;
    }
    Projectile();
    return true;
}

void Blastgun::Projectile() {
    if (GameObject* bullet = LaunchBullet()) {
        StartRoutine(Flight(*bullet));
    }
}

Routine Blastgun::Flight(Ref<GameObject> bullet) {
    std::optional<glm::vec3> from = LaunchSweepStart(*bullet);
    while (bullet && bullet->ActiveSelf()) {
        const std::vector<BulletHit>& hits = FlyStraight(*bullet, std::exchange(from, std::nullopt));
        if (!hits.empty()) {
            bullet->SetActive(false);
            Hit(*bullet, hits.front());
        } else if (IsOutOfRange(*bullet)) {
            bullet->SetActive(false);
        }
        co_await NextFrame{};
    }
}

void Blastgun::Hit(const GameObject& bullet, const BulletHit& hit) {
    // A collider that belongs to no enemy stops the bullet but takes no damage.
    if (Enemy* enemy = EnemyBody::EnemyOf(*hit.Target)) {
        DoDamage(*enemy, _damage);
    }
    HitFX(hit.Position, bullet.GetTransform().Rotation());
}

void Blastgun::DoDamage(Enemy& enemy, float damage) {
    const int roll = GetScene().Services().Rng.Range(1, 100);
    const bool critical = IsCriticalHit(_player->CriticalChance() + _extraCritChance, roll);
    Strike(enemy, HitDamage(damage + _extraDamage / 100.0f * damage, critical), critical);
}

void Blastgun::Upgrade(const UpgradeData& data, int count) {
    Weapon::Upgrade(data, count);
    if (data.Variant == UpgradeVariant::Blastgun) {
        const float total = data.Value * static_cast<float>(count);
        switch (data.Type) {
        case UpgradeType::Damage:
            _extraDamage = total;
            break;
        case UpgradeType::Crit:
            _extraCritChance = total;
            break;
        default:
            // Its own magazine and fire-rate cards work as the generic ones.
            UpgradeAmmoOrFireRate(data, count);
            break;
        }
    }
    UpdateStats();
}

} // namespace roomfall
