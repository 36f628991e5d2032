/*
 * Sends pooled bolts after a target and passes each from enemy to enemy. Shot spends the round
 * through the base class, and Projectile sets the target and starts one Flight routine per bolt.
 * Flight moves the bolt, redraws its arc, and on arrival deals the hit and asks NextTarget where
 * to go. All flights read and write the same _target, while the bounces left, the hit counter and
 * the start of the leg belong to each routine.
 */
#include "weapons/Teslagun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/math/VectorMath.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/GunTally.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

namespace roomfall {

void Teslagun::Describe(TypeBuilder& type) {
    Weapon::Describe(type);
    type.Field("_bounceCount", &Teslagun::_bounceCount).Within(1, 1000);
}

void Teslagun::OnCreate() {
    Weapon::OnCreate();
    // Taken before the gun starts: starting applies the run's cards, the Count card among them.
    _bounceCountDefault = _bounceCount;
}

bool Teslagun::Shot() {
    // A shot refused for a reload or an empty magazine launches nothing either.
    if (!Weapon::Shot()) {
        return false;
    }
    Projectile();
    return true;
}

void Teslagun::Projectile() {
    // This may be empty; the bolt is then still launched, but Flight skips its loop and puts it
    // away.
    _target = _player->Target();
    if (GameObject* bolt = LaunchBullet()) {
        StartRoutine(Flight(*bolt));
    }
}

Routine Teslagun::Flight(Ref<GameObject> bolt) {
    // Copied at launch, so a Count card taken later changes only the bolts launched after it.
    int bounce = _bounceCount;
    int counter = 0;
    glm::vec3 legStart = bolt->GetTransform().Position();
    Random& random = GetScene().Services().Rng;
    while (bolt && bolt->ActiveSelf() && _target) {
        Transform& transform = bolt->GetTransform();
        const glm::vec3 aim = AimPoint(*_target);
        transform.SetPosition(
            MoveTowards(transform.Position(), aim, _data->BulletSpeed * GetScene().GetTime().DeltaTime()));
        DrawArc(*bolt, legStart);
        if (glm::distance(transform.Position(), aim) < HitDistance) {
            // With a chance of 25, rolls 1 to 25 keep the bounce and 26 to 100 spend it. A chance
            // of 0 spends one on every hit, and 100 never does.
            if (_extraBounceChance < static_cast<float>(random.Range(1, 101))) {
                --bounce;
            }
            // Held separately because _target is replaced below, while NextTarget still needs the
            // collider just hit in order to leave it out.
            Collider& hit = *_target;
            // A body that belongs to no enemy takes no damage but carries the chain on.
            if (Enemy* enemy = EnemyBody::EnemyOf(hit.Owner())) {
                // Tested before the damage is dealt, since a killing hit switches the collider
                // off. The first hit has counter 0 and is not a chain hit.
                if (_tally && counter > 0 && hit.Enabled()) {
                    ++_tally->ChainHits;
                }
                // With _damage 20 and a modifier of 10, the third hit has counter 2 and deals 20 +
                // 20 * (10 * 2 / 100) = 24.
                DoDamage(*enemy,
                         _damage + _damage * (_damageBounceModifer * static_cast<float>(counter) / 100.0f));
            }
            HitFX(transform.Position(), transform.Rotation());
            // Finding nobody clears the shared target, which also ends the other bolts' flights at
            // their next step unless a new target is set first.
            _target = NextTarget(*bolt, hit);
            legStart = transform.Position();
            ++counter;
            // With 3 bounces and none kept, the third hit brings `bounce` to 0 and ends the chain.
            if (!_target || bounce <= 0 || counter >= MaxHitsPerBolt) {
                break;
            }
        }
        co_await NextFrame{};
    }
    // Reached however the loop ends, so a bolt that lost its target is put away like one that
    // finished its chain.
    if (bolt) {
        bolt->SetActive(false);
        if (auto* trail = bolt->GetComponentInChildren<ParticleEffect>(true)) {
            trail->Stop();
        }
    }
}

glm::vec3 Teslagun::AimPoint(const Collider& target) {
    const Transform& transform = target.GetTransform();
    return transform.Position() + glm::vec3(0.0f, transform.LossyScale().y / 2.0f, 0.0f);
}

Collider* Teslagun::NextTarget(const GameObject& bolt, const Collider& hit) {
    for (Collider* found : Raycast(bolt, _data->Range)) {
        // A dead enemy's collider is switched off; it is no target either.
        if (found != &hit && found->Enabled()) {
            return found;
        }
    }
    return nullptr;
}

void Teslagun::DrawArc(GameObject& bolt, glm::vec3 from) {
    auto* arc = bolt.GetComponentInChildren<LineRenderer>();
    if (!arc) {
        return;
    }
    // Five points: the ends, and three between them pushed alternately to either side of the
    // leg, level with the ground, by a fifth of the leg's length at most.
    const glm::vec3 to = bolt.GetTransform().Position();
    const glm::vec3 leg = to - from;
    const glm::vec3 level(leg.x, 0.0f, leg.z);
    // A leg that runs straight up or down has no level direction to normalize, so its arc is drawn
    // without sideways swing.
    const glm::vec3 side =
        glm::length(level) > 0.0f ? glm::normalize(glm::vec3(-level.z, 0.0f, level.x)) : glm::vec3(0.0f);
    // A leg of length 1 swings by 0.2; from 1.25 on, the swing stays at 0.25.
    const float swing = std::min(0.25f, glm::length(leg) / 5.0f);
    constexpr std::array<float, 5> offsets{0.0f, 1.0f, -1.0f, 0.6f, 0.0f};
    arc->SetPositionCount(offsets.size());
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        const float along = static_cast<float>(index) / static_cast<float>(offsets.size() - 1);
        arc->SetPosition(index, from + leg * along + side * (swing * offsets[index]));
    }
}

// The Count card builds on the default kept in OnCreate: a base of 3 and a value of 1 taken twice
// give 5, however often it is reapplied.
std::optional<GunCardTable> Teslagun::OwnCards() {
    return GunCardTable(UpgradeVariant::Teslagun)
        .Raises(UpgradeType::Firerate, GunCardTable::Statistic::FireRate)
        .Share(UpgradeType::Damage, _damageBounceModifer)
        .Share(UpgradeType::Chance, _extraBounceChance)
        .Steps(UpgradeType::Count, _bounceCount, _bounceCountDefault);
}

} // namespace roomfall
