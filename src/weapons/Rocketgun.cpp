/*
 * Launches pooled rockets along curved paths and turns each arrival into an area hit. Shot lets
 * the base class spend the round, then Projectile takes a rocket and an explosion from their
 * pools, places the rocket and starts Flight as a routine. Flight steps the rocket along its path
 * frame by frame and hands over to Explode at the end, which sizes the blast, damages the enemies
 * inside and puts the rocket away. The end point is fixed at launch, so the target is not
 * followed.
 */
#include "weapons/Rocketgun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "enemies/PathFollower.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/ReplayEffect.h"
#include "platform/math/Yaw.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <utility>

namespace roomfall {

void Rocketgun::Describe(TypeBuilder& type) {
    Weapon::Describe(type);
    type.Field("_spawnPoints", &Rocketgun::_spawnPoints);
}

void Rocketgun::Init(WeaponData& data) {
    InitStats(data);
    FillProjectilePools();
    // Each launch point sounds the record's shot as its rocket leaves.
    if (_spawnPoints) {
        for (std::size_t index = 0; index < _spawnPoints->ChildCount(); ++index) {
            if (auto* sound = _spawnPoints->Child(index).GetComponent<AudioSource>()) {
                sound->SetClip(data.SoundShot);
            }
        }
    }
}

bool Rocketgun::Shot() {
    if (!Weapon::Shot()) {
        return false;
    }
    const Collider* target = _player ? _player->Target() : nullptr;
    // Weapon::Shot has already spent the round, so this still reports a shot although no rocket
    // leaves.
    if (!target) {
        return true;
    }
    GameObject& aimed = target->Owner();
    Projectile(aimed);
    const int roll = GetScene().Services().Rng.Range(1, 100);
    if (_extraRocketChance > static_cast<float>(roll)) {
        Projectile(aimed);
    }
    return true;
}

void Rocketgun::Projectile(GameObject& target) {
    if (!_spawnPoints || _spawnPoints->ChildCount() == 0) {
        return;
    }
    Random& random = GetScene().Services().Rng;
    // The upper bound of the integer range is left out, which keeps the index below ChildCount;
    // the check above rules out an empty range.
    GameObject& spawn = _spawnPoints->Child(
        static_cast<std::size_t>(random.Range(0, static_cast<int>(_spawnPoints->ChildCount()))));
    GameObject* rocket = _bulletPool.Next();
    GameObject* explosion = _hitPool.Next();
    if (!rocket || !explosion) {
        return;
    }
    // The trail is stopped before the rocket is moved and played again only at the launch point,
    // so that it does not draw the jump between them. The search includes inactive objects,
    // because a rocket from the pool may be switched off.
    if (auto* trail = rocket->GetComponentInChildren<ParticleEffect>(true)) {
        trail->Stop();
    }
    const Transform& muzzle = _muzzleFlash ? _muzzleFlash->GetTransform() : GetTransform();
    rocket->GetTransform().SetPositionAndRotation(muzzle.Position(), YawRotation(YawOf(muzzle.Forward())));
    // Switched off and on, so that a rocket taken over in mid-flight starts afresh.
    rocket->SetActive(false);
    rocket->SetActive(true);
    explosion->SetActive(false);
    const Transform& from = spawn.GetTransform();
    rocket->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    if (auto* trail = rocket->GetComponentInChildren<ParticleEffect>()) {
        trail->Play();
    }
    // Needs the rocket already at its launch point, because the curve starts from its position and
    // facing.
    CubicBezierPath path = GenerateBezierCurve(*rocket, target);
    ReplayEffect(spawn);
    StartRoutine(Flight(*rocket, *explosion, std::move(path)));
}

// Builds the four control points: p0 and p3 are the ends, p1 lies one step ahead of the rocket and
// sets its first direction, and p2 bends the middle. With p0 at (0, 0, 0), p3 at (0, 0, 10), the
// player's right along x and up along y, a side of 2 and a lift of 3 put p2 at (2, 3, 5).
CubicBezierPath Rocketgun::GenerateBezierCurve(const GameObject& start, const GameObject& target) const {
    Random& random = GetScene().Services().Rng;
    const Transform& from = start.GetTransform();
    const Transform& player = _player ? _player->GetTransform() : GetTransform();
    const glm::vec3 p0 = from.Position();
    const glm::vec3 p1 = p0 + from.Forward();
    const glm::vec3 p3 = target.GetTransform().Position();
    const float side = random.Range(-5.0f, 5.0f);
    const float lift = random.Range(1.0f, 4.0f);
    const glm::vec3 p2 = (p0 + p3) * 0.5f + player.Right() * side + player.Up() * lift;
    return CubicBezierPath(p0, p1, p2, p3, PathPoints);
}

Routine Rocketgun::Flight(Ref<GameObject> rocket, Ref<GameObject> explosion, CubicBezierPath path) {
    // Read before the path is moved into the follower, after which `path` can no longer be relied
    // on.
    const glm::vec3 impact = path.Last();
    PathFollower follower(std::move(path), _data->BulletSpeed);
    co_await NextFrame{};
    // Checked again after every wait, since either object may be destroyed while the routine is
    // suspended.
    while (rocket && explosion) {
        Transform& transform = rocket->GetTransform();
        follower.Step(transform, GetScene().GetTime().DeltaTime());
        follower.Advance(transform);
        if (follower.IsDone()) {
            Explode(*rocket, *explosion, impact);
            co_return;
        }
        co_await NextFrame{};
    }
}

void Rocketgun::Explode(GameObject& rocket, GameObject& explosion, glm::vec3 impact) {
    // From the template's own scale each time, so that a reused explosion does not grow again.
    const glm::vec3 madeWith =
        _data->HitPrefab ? (*_data->HitPrefab).GetTransform().LocalScale() : glm::vec3(1.0f);
    Transform& blast = explosion.GetTransform();
    blast.SetLocalScale(madeWith * _areaModifier);
    const auto* sphere = explosion.GetComponent<SphereCollider>();
    // Read after the new scale is set, so the card's growth widens the damage as well as the
    // effect. A world scale of 3 and a sphere radius of 0.5 reach 1.5; without a sphere the radius
    // is 0.
    const float radius = sphere ? blast.LossyScale().x * sphere->Radius() : 0.0f;
    int hits = 0;
    // The search is centred on the rocket, as the explosion is moved into place only afterwards.
    // The list is the gun's shared _hits, so nothing inside this loop may call Raycast again.
    for (const Collider* collider : Raycast(rocket, radius)) {
        // A collider that belongs to no enemy takes nothing.
        if (Enemy* enemy = EnemyBody::EnemyOf(collider->Owner())) {
            // Each call rolls its own critical, so one blast can mix critical and plain hits.
            DoDamage(*enemy, _damage);
            ++hits;
        }
    }
    ++_blasts;
    _maxHitsPerBlast = std::max(_maxHitsPerBlast, hits);
    blast.SetPositionAndRotation(impact, blast.Rotation());
    ReplayEffect(explosion);
    // The spent rocket is put away under its blast; its next launch switches it on again.
    rocket.SetActive(false);
}

// The two scales start from constants instead of the fields' current values, so reapplying a card
// does not compound. A Range card of 20 taken twice gives 40 / 100 + 1 = 1.4 times the blast size.
std::optional<GunCardTable> Rocketgun::OwnCards() {
    return GunCardTable(UpgradeVariant::Rocketgun)
        .Raises(UpgradeType::Firerate, GunCardTable::Statistic::FireRate)
        .Scale(UpgradeType::Damage, _critDamageScale, DamageRoll::CriticalScale)
        .Scale(UpgradeType::Range, _areaModifier, 1.0f)
        .Share(UpgradeType::Chance, _extraRocketChance);
}

} // namespace roomfall
