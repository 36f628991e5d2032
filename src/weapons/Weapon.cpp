#include "weapons/Weapon.h"

#include "enemies/Enemy.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/ReplayEffect.h"
#include "platform/math/Rounding.h"
#include "platform/math/VectorMath.h"
#include "platform/math/Yaw.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "player/WeaponSystem.h"
#include "progression/UpgradesController.h"
#include "vocabulary/GunTally.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace roomfall {

void Weapon::Describe(TypeBuilder& type) {
    type.Field("_upgrades", &Weapon::_upgrades)
        .Field("_isPlayer", &Weapon::_isPlayer)
        .Field("_bulletExit", &Weapon::_bulletExit)
        .Method("Reloading", &Weapon::Reloading)
        .Method("ReloadDone", &Weapon::ReloadDone)
        .TimedCall("Reloading");
}

void Weapon::OnCreate() {
    if (auto* upgrades = GetScene().FindObjectOfType<UpgradesController>()) {
        upgrades->AddUpgrades(_upgrades);
    }
    _player = GetScene().FindObjectOfType<PlayerController>();
    _physics = GetScene().GetSystem<PhysicsWorld>();
}

void Weapon::Starting(WeaponData& data) {
    // A gun made under an inactive container has not been created yet, so it has not met the
    // player; it starts all the same.
    if (!_player) {
        _player = GetScene().FindObjectOfType<PlayerController>(true);
    }
    Init(data);
    // Upgrades scale the gun's values as they were before any upgrade of this run. A run copy
    // that was carried before already holds its upgraded values, so they come from the loaded
    // record; otherwise every return to a gun would raise its upgrades once more.
    const WeaponData* loaded = WeaponData::Find(GetScene().Services().Content, data.ID);
    const WeaponData& defaults = loaded ? *loaded : data;
    _ammoMaxDefault = defaults.AmmoMax;
    _damageDefault = defaults.Damage;
    _fireRateDefault = defaults.FireRate;
    _rangeDefault = defaults.Range;
    _reloadDefault = defaults.ReloadTime;
    InitUpgrades();
    UpdateStats();
    if (data.Ammo >= data.AmmoMax) {
        StartReload(data.ReloadTime);
    }
}

void Weapon::Init(WeaponData& data) {
    InitStats(data);
    // The muzzle flash stays switched off and serves as the original of the flashes in the pool.
    const int size = InitialPoolSize();
    for (int index = 0; _muzzleFlash && index < size; ++index) {
        AddMuzzleFlash();
    }
    FillProjectilePools();
}

void Weapon::InitStats(WeaponData& data) {
    // The first sound source of the gun is the muzzle flash.
    _muzzleFlash = Owner().GetComponentInChildren<AudioSource>(true);
    if (_muzzleFlash) {
        _muzzleFlash->Owner().SetActive(false);
    }
    _data = &data;
    ReadStats();
    _damageUpgradeBonus = GetScene().Services().Store.GetFloat(DamageUpgradeKey) / 100.0f;
}

void Weapon::FillProjectilePools() {
    const int size = InitialPoolSize();
    for (int index = 0; _data->BulletPrefab && index < size; ++index) {
        AddEffect(_data->BulletPrefab, _bulletPool);
    }
    for (int index = 0; _data->HitPrefab && index < size; ++index) {
        AddEffect(_data->HitPrefab, _hitPool);
    }
}

int Weapon::InitialPoolSize() const {
    const float shots = ShotsInFiveSeconds();
    return shots < 0.0f ? 0 : static_cast<int>(std::floor(shots)) + 1;
}

void Weapon::ReadStats() {
    const SettingsStore& store = GetScene().Services().Store;
    _damage = _isPlayer ? _data->GetModifedDamage(store) : _data->Damage;
    _fireRate = _isPlayer ? _data->GetModifedFireRate(store) : _data->FireRate;
    _range = _isPlayer ? _data->GetModifedRange(store) : _data->Range;
}

float Weapon::ShotsInFiveSeconds() const {
    return _fireRate / 60.0f * 5.0f;
}

void Weapon::AddMuzzleFlash() {
    GameObject& original = _muzzleFlash->Owner();
    // A copy of the switched-off original is switched off too.
    GameObject& copy = GetScene().Instantiate(original, original.Parent());
    auto* flash = copy.GetComponent<AudioSource>();
    flash->SetClip(_data->SoundShot);
    _muzzleFlashPool.Add(*flash);
}

void Weapon::AddEffect(const TemplateRef& effect, ObjectRing<GameObject>& pool) {
    GameObject& copy = GetScene().Instantiate(*effect);
    const Transform& origin = _muzzleFlash ? _muzzleFlash->GetTransform() : GetTransform();
    copy.GetTransform().SetPositionAndRotation(origin.Position(), origin.Rotation());
    copy.SetActive(false);
    pool.Add(copy);
}

void Weapon::InitUpgrades() {
    const GunCardTable generic = GenericCards();
    for (const GunCardTable::Row& row : generic.Rows()) {
        if (const UpgradeData* card = GetUpgradeData(UpgradeVariant::Gun, row.Type)) {
            Upgrade(*card, _player->GetUpgradeLevel(*card));
        }
    }
    // The gun starts again from its record's values, so the cards of its own that the run has
    // taken are applied again as well; otherwise carrying a gun back would drop them.
    for (const UpgradeData* card : _upgrades) {
        const int level = card->Variant == UpgradeVariant::Gun ? 0 : _player->GetUpgradeLevel(*card);
        if (level > 0) {
            Upgrade(*card, level);
        }
    }
}

const UpgradeData* Weapon::GetUpgradeData(UpgradeVariant variant, UpgradeType type) const {
    for (const UpgradeData* card : GetScene().Services().Content.Records<UpgradeData>()) {
        if (card->Type == type && card->Variant == variant) {
            return card;
        }
    }
    return nullptr;
}

bool Weapon::Shot() {
    if (_isReloading) {
        return false;
    }
    // A magazine emptied other than by a shot (a card that made it smaller than the rounds fired
    // from it) reloads instead of jamming for good.
    if (_data->Ammo >= _data->AmmoMax) {
        StartReload(_data->ReloadTime);
        return false;
    }
    ++_data->Ammo;
    MuzzleFlash();
    if (_data->Ammo >= _data->AmmoMax) {
        StartReload(_data->ReloadTime);
    }
    return true;
}

void Weapon::MuzzleFlash() {
    if (AudioSource* flash = _muzzleFlashPool.Next()) {
        ReplayEffect(flash->Owner());
    }
}

void Weapon::HitFX(glm::vec3 position, [[maybe_unused]] glm::quat rotation) {
    if (GameObject* hit = _hitPool.Next()) {
        // Placed before it plays, so that its particles start where the hit is.
        hit->GetTransform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ReplayEffect(*hit);
    }
}

void Weapon::UpdateStats() {
    if (_isPlayer) {
        ReadStats();
    }
    const float shots = ShotsInFiveSeconds();
    // Each pool that has objects grows to at least the shots of five seconds; none shrinks.
    auto grow = [shots](std::size_t sizeBefore, auto add) {
        for (int added = 0; static_cast<float>(added) < shots - static_cast<float>(sizeBefore); ++added) {
            add();
        }
    };
    if (!_muzzleFlashPool.Empty()) {
        grow(_muzzleFlashPool.Size(), [this] { AddMuzzleFlash(); });
    }
    if (!_bulletPool.Empty()) {
        grow(_bulletPool.Size(), [this] { AddEffect(_data->BulletPrefab, _bulletPool); });
    }
    if (!_hitPool.Empty()) {
        grow(_hitPool.Size(), [this] { AddEffect(_data->HitPrefab, _hitPool); });
    }
}

void Weapon::Upgrade(const UpgradeData& data, int count) {
    const GunCardTable generic = GenericCards();
    if (const GunCardTable::Row* row = generic.Find(data)) {
        ApplyCard(*row, data, count);
    }
    if (const std::optional<GunCardTable> own = OwnCards()) {
        if (const GunCardTable::Row* row = own->Find(data)) {
            ApplyCard(*row, data, count);
        }
        UpdateStats();
    }
}

GunCardTable Weapon::GenericCards() {
    return GunCardTable(UpgradeVariant::Gun)
        .Raises(UpgradeType::Ammo, GunCardTable::Statistic::Magazine)
        .Raises(UpgradeType::Firerate, GunCardTable::Statistic::FireRate);
}

void Weapon::ApplyCard(const GunCardTable::Row& row, const UpgradeData& data, int count) {
    if (row.How == GunCardTable::Combine::Statistic) {
        RaiseStatistic(row.Stat, data, count);
    } else {
        GunCardTable::SetField(row, data, count);
    }
}

void Weapon::RaiseStatistic(GunCardTable::Statistic stat, const UpgradeData& data, int count) {
    // A gun no weapon system has started holds no run copy of a record to upgrade.
    if (!_data) {
        return;
    }
    switch (stat) {
    case GunCardTable::Statistic::Magazine:
        _magazineBonus.Set(data, count);
        SetMagazine(RoundHalfToEven(_magazineBonus.Applied(static_cast<float>(_ammoMaxDefault))));
        break;
    case GunCardTable::Statistic::FireRate:
        _fireRateBonus.Set(data, count);
        _data->FireRate = _fireRateBonus.Applied(_fireRateDefault);
        break;
    case GunCardTable::Statistic::Reload:
        _reloadBonus.Set(data, count);
        _data->ReloadTime = _reloadBonus.Applied(_reloadDefault);
        break;
    case GunCardTable::Statistic::Range: {
        _rangeBonus.Set(data, count);
        _data->Range = _rangeBonus.Applied(_rangeDefault);
        const WeaponSystem* weapons = _player->GetWeaponSystem();
        if (weapons && weapons->InHand() == this) {
            _player->UpdateWeaponStats(*_data);
        }
        break;
    }
    }
}

void Weapon::SetMagazine(int size) {
    _data->AmmoMax = std::max(1, size);
    _data->Ammo = std::min(_data->Ammo, _data->AmmoMax);
}

void Weapon::DoDamage(Enemy& enemy, float damage) {
    const bool critical =
        DamageRoll::RollCritical(GetScene().Services().Rng, _player->CriticalChance() + _extraCritChance);
    Strike(enemy, HitDamage(damage, critical), critical);
}

void Weapon::Strike(Enemy& enemy, float damage, bool critical) {
    const roomfall::Collider* body = enemy.Collider();
    const bool alive = body && body->Enabled();
    const bool killed = enemy.GetDamage(damage, critical);
    if (_tally && alive) {
        ++_tally->Hits;
        _tally->Kills += killed ? 1 : 0;
    }
}

float Weapon::HitDamage(float damage, bool critical) const {
    return DamageRoll::Dealt(_damageDefault * _damageUpgradeBonus + damage, critical, _critDamageScale);
}

const std::vector<Collider*>& Weapon::Raycast(const GameObject& point, float size) {
    if (_physics) {
        _physics->OverlapSphere(point.GetTransform().Position(), size, Layers::EnemyMask, _hits);
    } else {
        _hits.clear();
    }
    return _hits;
}

GameObject* Weapon::LaunchBullet() {
    GameObject* bullet = _bulletPool.Next();
    if (!bullet) {
        return nullptr;
    }
    auto* trail = bullet->GetComponentInChildren<ParticleEffect>(true);
    if (trail) {
        trail->Stop();
    }
    const GameObject& flash = _muzzleFlash ? _muzzleFlash->Owner() : Owner();
    const GameObject& exit = _bulletExit ? *_bulletExit : flash;
    bullet->GetTransform().SetPositionAndRotation(exit.GetTransform().Position(),
                                                  YawRotation(YawOf(flash.GetTransform().Forward())));
    bullet->SetActive(true);
    if (trail) {
        trail->Play();
    }
    return bullet;
}

glm::vec3 Weapon::LaunchSweepStart(const GameObject& bullet) const {
    const Transform& flight = bullet.GetTransform();
    return LevelBehind(flight.Position(), flight.Forward(), GetTransform().Position());
}

const std::vector<Weapon::BulletHit>& Weapon::FlyStraight(GameObject& bullet, std::optional<glm::vec3> from) {
    // The size of a bullet for its hits.
    constexpr float bulletRadius = 0.2f;
    Transform& transform = bullet.GetTransform();
    const glm::vec3 ahead = transform.Forward();
    const glm::vec3 start = from.value_or(transform.Position());
    transform.Translate(ahead * (_data->BulletSpeed * GetScene().GetTime().DeltaTime()));
    _bulletHits.clear();
    if (!_physics) {
        return _bulletHits;
    }
    const glm::vec3 path = transform.Position() - start;
    _physics->SphereCastAll(start, bulletRadius, path, glm::length(path), Layers::EnemyMask, _sweepHits);
    const glm::vec3 direction = glm::length(path) > 0.0f ? glm::normalize(path) : glm::vec3(0.0f);
    for (const RaycastHit& hit : _sweepHits) {
        _bulletHits.push_back({&hit.HitCollider->Owner(), start + direction * hit.Distance});
    }
    return _bulletHits;
}

bool Weapon::IsOutOfRange(const GameObject& bullet) const {
    constexpr float rangeMargin = 5.0f;
    return glm::distance(bullet.GetTransform().Position(), GetTransform().Position()) > _range + rangeMargin;
}

void Weapon::StartReload(float time) {
    _isShooting = false;
    _isReloading = true;
    Invoke("Reloading", time);
}

void Weapon::Reloading() {
    _isReloading = false;
    _data->Ammo = 0;
}

void Weapon::ReloadDone() {
    // A reload ended early must not end once more later and refill a magazine in use.
    CancelInvoke("Reloading");
    Reloading();
}

void Weapon::OnDestroy() {
    _muzzleFlashPool.DestroyAll(GetScene());
    _bulletPool.DestroyAll(GetScene());
    _hitPool.DestroyAll(GetScene());
    CancelInvoke("Reloading");
}

} // namespace roomfall
