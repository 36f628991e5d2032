/*
 * Fires one bullet for each accepted shot and flies it in a routine of its own, so several bullets
 * can be in the air at once. The routine sweeps the bullet forward each frame and switches it off
 * on its first hit or once it is out of range.
 */
#include "weapons/Blastgun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"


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
    // Without a bullet to launch no flight starts, yet Shot still returns true because the base
    // class has already accepted the shot.
    if (GameObject* bullet = LaunchBullet()) {
        StartRoutine(Flight(*bullet));
    }
}

Routine Blastgun::Flight(Ref<GameObject> bullet) {
    std::optional<glm::vec3> from = LaunchSweepStart(*bullet);
    while (bullet && bullet->ActiveSelf()) {
        // The launch start point serves the first sweep only; the exchange empties it, so later
        // frames pass nullopt.
        const std::vector<BulletHit>& hits = FlyStraight(*bullet, std::exchange(from, std::nullopt));
        if (!hits.empty()) {
            // Only the first hit counts, even when one step meets several colliders. The
            // switched-off bullet also ends the loop when the routine resumes next frame.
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
        DoDamage(*enemy, DamageRoll::Raised(_damage, _extraDamage));
    }
    HitFX(hit.Position, bullet.GetTransform().Rotation());
}

std::optional<GunCardTable> Blastgun::OwnCards() {
    return GunCardTable(UpgradeVariant::Blastgun)
        .Raises(UpgradeType::Ammo, GunCardTable::Statistic::Magazine)
        .Raises(UpgradeType::Firerate, GunCardTable::Statistic::FireRate)
        .Share(UpgradeType::Damage, _extraDamage)
        .Share(UpgradeType::Crit, _extraCritChance);
}

} // namespace roomfall
