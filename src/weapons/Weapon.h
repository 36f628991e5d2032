#pragma once

#include "enemies/DamageRoll.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/ObjectRing.h"
#include "platform/scene/Ref.h"
#include "player/PlayerGun.h"
#include "progression/UpgradeTaker.h"
#include "vocabulary/UpgradeEnums.h"
#include "weapons/GunCardTable.h"
#include "weapons/StatBonus.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace roomfall {

class AudioSource;
class Collider;
class Enemy;
class PhysicsWorld;
struct GunTally;
class PlayerController;
class TemplateRef;
class TypeBuilder;
class UpgradeData;
class WeaponData;

// The behaviour on every gun object and the base of the guns. It owns what all guns share: the
// statistics and the defaults that upgrades scale, the magazine and the timed reload, three pools
// of effect objects used as rings (muzzle flashes, bullets, hit effects), the enemy-layer overlap
// query, the damage roll with its critical hit, and the cards: the generic ones every gun takes and
// those of the gun's own table (see GunCardTable). A gun works on the weapon system's run copy of
// its record, so ammunition and upgrades change only the copy.
// Firing makes no scene objects: the pools hold the shots of five seconds and grow only when the
// fire rate rises.
class Weapon : public UpgradeTaker, public PlayerGun {
public:
    static void Describe(TypeBuilder& type);

    // Where the gun counts its hits and kills from now on; a gun given none counts nothing.
    void CountInto(GunTally& tally) override { _tally = &tally; }
    // Starts the gun on the run copy of its record, which must outlive the gun: pools are made,
    // the defaults recorded, the run's generic upgrades applied, and an empty magazine starts
    // reloading.
    void Starting(WeaponData& data) override;
    // Whether a weapon system has started the gun: a gun that merely stands in the scene takes no
    // upgrades, having no run copy of a record to change.
    bool IsStarted() const override { return _data != nullptr; }
    // Spends one round and shows the muzzle flash; the last round of the magazine starts the
    // reload. Nothing while reloading or with an empty magazine. True when a round was fired, so
    // that a variant launches its projectile only then.
    bool Shot() override;
    // Refreshes damage, fire rate and range and grows the pools to the new fire rate.
    void UpdateStats() override;
    // Applies a card taken `count` times in all: a generic card (magazine, fire rate) to any gun,
    // a card of the gun's own variant by its own table. A gun with cards of its own refreshes its
    // stats after every card it is given; the plain gun leaves that to its weapon system.
    void Upgrade(const UpgradeData& data, int count) override;
    void ShootingState(bool shooting) override { _isShooting = shooting; }
    bool IsReloading() const override { return _isReloading; }
    // Ends the reload now, as its timed end would.
    void ReloadDone();

protected:
    // An enemy collider's object that a bullet met in a step, and where the bullet's centre was
    // when it met it.
    struct BulletHit {
        GameObject* Target = nullptr;
        glm::vec3 Position{0.0f};
    };

    // Offers the gun's cards and finds the player.
    void OnCreate() override;
    // Destroys the pools and cancels a pending reload.
    void OnDestroy() override;
    virtual void Init(WeaponData& data);
    // What every gun's Init does first: finds the muzzle flash (the gun's first sound source) and
    // switches it off, takes the record and reads the statistics and the bought damage bonus.
    void InitStats(WeaponData& data);
    // Fills the bullet and hit pools, each with the shots of five seconds plus one, for a record
    // that names the templates.
    void FillProjectilePools();
    virtual void InitUpgrades();
    // The table of the gun's own cards, pointing into the gun; none for the plain gun, which
    // takes the generic cards alone.
    virtual std::optional<GunCardTable> OwnCards() { return std::nullopt; }
    virtual void MuzzleFlash();
    // Shows the next hit effect of the ring at `position`, unturned.
    virtual void HitFX(glm::vec3 position, glm::quat rotation);
    // The damage roll of every gun: a roll against the player's critical chance and the gun's
    // extra chance, then the hit.
    void DoDamage(Enemy& enemy, float damage);
    // What a hit of `damage` deals: the permanent damage bonus (a percentage of the gun's base
    // damage) on top, and all of it times the gun's critical scale when critical.
    float HitDamage(float damage, bool critical) const;
    // Deals a rolled hit to the enemy and counts it, and a kill, in the gun's tally; a hit on an
    // enemy already dead counts nothing.
    void Strike(Enemy& enemy, float damage, bool critical);

    // The loaded card of this variant and type, or nullptr when the content has none.
    const UpgradeData* GetUpgradeData(UpgradeVariant variant, UpgradeType type) const;
    // The enemy colliders within `size` of the point, in the physics world's order; the list is
    // the gun's own and is replaced by the next query.
    const std::vector<Collider*>& Raycast(const GameObject& point, float size);
    // Sends the next bullet of the ring off: its trail restarted, placed where bullets leave the
    // muzzle (the flash's child 1, else the flash itself), turned level to the flash's heading,
    // and switched on. Null when the gun has no bullets.
    GameObject* LaunchBullet();
    // Where the first step of a bullet just launched starts: the point of its line of flight
    // level with the gun's own origin, where the gun is held, so that the first step also covers
    // the barrel up to the muzzle and an enemy pressed against the gun is hit too. The bullet
    // itself if the gun's origin lies ahead of it.
    glm::vec3 LaunchSweepStart(const GameObject& bullet) const;
    // One frame of a straight flight: moves the bullet ahead at the record's bullet speed and
    // returns the enemies its sphere met on the way, in the order met, so that no bullet flies
    // through an enemy between two frames, however fast. The step is swept from `from` (the
    // launch sweep start on the first step), else from where the bullet was. The list is the
    // gun's own and is replaced by the next flight step.
    const std::vector<BulletHit>& FlyStraight(GameObject& bullet, std::optional<glm::vec3> from);
    // A bullet farther from the gun than its range and a margin of 5 has missed.
    bool IsOutOfRange(const GameObject& bullet) const;
    void StartReload(float time);
    void Reloading();

    std::vector<const UpgradeData*> _upgrades;
    bool _isPlayer = true;
    // Owned by the weapon system, which outlives its guns.
    GunTally* _tally = nullptr;
    Ref<PlayerController> _player;
    WeaponData* _data = nullptr;
    Ref<AudioSource> _muzzleFlash;
    // Where bullets leave the gun; without it they leave from the muzzle flash.
    Ref<GameObject> _bulletExit;
    float _damage = 0.0f;
    // Shots per minute.
    float _fireRate = 0.0f;
    float _range = 0.0f;
    // Each used as a ring, the oldest next even while it still plays or flies.
    ObjectRing<AudioSource> _muzzleFlashPool;
    ObjectRing<GameObject> _bulletPool;
    ObjectRing<GameObject> _hitPool;
    bool _isShooting = false;
    bool _isReloading = false;
    int _ammoMaxDefault = 0;
    float _damageDefault = 0.0f;
    float _fireRateDefault = 0.0f;
    float _rangeDefault = 0.0f;
    float _reloadDefault = 0.0f;
    // Percentage points the gun's cards add to the player's critical chance.
    float _extraCritChance = 0.0f;
    // What the gun's critical hits are multiplied by.
    float _critDamageScale = DamageRoll::CriticalScale;

private:
    // Damage, fire rate and range: levelled by the gun's permanent level for the player's gun,
    // the record's own values for a gun held by anything else.
    void ReadStats();
    float ShotsInFiveSeconds() const;
    int InitialPoolSize() const;
    void AddMuzzleFlash();
    void AddEffect(const TemplateRef& effect, ObjectRing<GameObject>& pool);
    // Sets the magazine's size, at least one round; the rounds fired from it never exceed it, so
    // a magazine made smaller than what was fired from it is empty rather than below empty.
    void SetMagazine(int size);
    // The magazine and fire-rate cards every gun takes.
    static GunCardTable GenericCards();
    void ApplyCard(const GunCardTable::Row& row, const UpgradeData& data, int count);
    // A statistic's card taken `count` times: each kind of card adds its percentage of the
    // statistic's default for each time taken, the magazine rounded half to even; the kinds add
    // up, so no card undoes another whatever order they came in, and a card taken again replaces
    // only its own earlier share. A gun no weapon system has started has no statistics to raise.
    // The targeting radius, its circle and the cadence follow a range raised on the gun in hand;
    // a gun still starting is not in hand yet, and the switch that starts it updates them after.
    void RaiseStatistic(GunCardTable::Statistic stat, const UpgradeData& data, int count);

    // Found once: the scene's systems live as long as the scene.
    PhysicsWorld* _physics = nullptr;
    // The bought damage upgrade, read from the store once, when the gun starts its run.
    float _damageUpgradeBonus = 0.0f;
    std::vector<Collider*> _hits;
    std::vector<RaycastHit> _sweepHits;
    std::vector<BulletHit> _bulletHits;
    StatBonus _magazineBonus;
    StatBonus _fireRateBonus;
    // What the reload cards take off the reload time, or add to it; never below no time at all.
    StatBonus _reloadBonus;
    StatBonus _rangeBonus;
};

} // namespace roomfall
