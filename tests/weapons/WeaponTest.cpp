/*
 * Tests one gun directly, without a weapon system around it. Most cases build a WeaponData with
 * Record, pass it to Gun, which creates the object and calls Starting, and then shoot, upgrade or
 * deal damage by hand. The gun works on the test's own WeaponData, so rounds fired and upgraded
 * stats are read back from there, while pool sizes and ring positions come through ExposedWeapon.
 * Frames are stepped at 40 a second, which makes the 1.5 s reload 60 frames long.
 */
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "vocabulary/GunTally.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/ExposedWeapon.h"
#include "weapons/WeaponSceneFixture.h"

#include <gmock/gmock.h>
#include <memory>
#include <utility>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;

// An enemy that remembers every hit it took.
class RecordingEnemy : public Enemy {
public:
    using Enemy::Enemy;

    // Notes the hit before the base class handles it, so a hit is recorded whatever the base makes
    // of it, and passes the base's answer on unchanged.
    bool GetDamage(float dmg, bool isCrit) override {
        Hits.emplace_back(dmg, isCrit);
        return Enemy::GetDamage(dmg, isCrit);
    }

    // Damage as it reached the enemy, bonus included, with the critical flag, in the order of the
    // hits.
    std::vector<std::pair<float, bool>> Hits;
};

class WeaponTest : public WeaponSceneFixture {
protected:
    // A gun record the content does not hold (so its own values are its defaults): a magazine of
    // 10, a reload of 1.5 s, damage 20 and the given fire rate, with the Blaster's effects.
    WeaponData Record(float fireRate) {
        // A copy, so that changing it leaves the loaded record as it was for the next call.
        WeaponData data = Loaded(0);
        data.ID = 99;
        data.Damage = 20.0f;
        data.FireRate = fireRate;
        return data;
    }
    // A gun object with a muzzle flash child, created under the weapon container and started.
    ExposedWeapon& Gun(WeaponData& data) {
        GameObject& gun = GetScene().CreateObject("TestGun", &Container());
        GameObject& flash = gun.AddChild("MuzzleFlash");
        // Off the gun's origin, so an effect left at the gun itself instead of the muzzle fails
        // the distance checks.
        flash.GetTransform().SetLocalPosition({0.0f, 0.5f, 1.0f});
        flash.AddComponent<AudioSource>().SetPlayOnStart(false);
        auto& weapon = gun.AddComponent<ExposedWeapon>();
        // Has to come after the flash child is in place: the pools are made here, and the flashes
        // are copies of that child.
        weapon.Starting(data);
        return weapon;
    }
    // The flash count covers the pooled copies alone; the original flash child is not part of it.
    static void ExpectPoolSizes(const ExposedWeapon& gun, std::size_t size) {
        EXPECT_EQ(gun.MuzzleFlashCount(), size);
        EXPECT_EQ(gun.BulletCount(), size);
        EXPECT_EQ(gun.HitCount(), size);
    }
    // Clears the scene of a case's gun before the next case.
    void Discard(ExposedWeapon& gun) {
        // Destruction takes effect in the next frame, so without the step the old gun and its
        // pools would still be in the scene for the next case.
        GetScene().Destroy(gun.Owner());
        StepFrames(1);
    }
    // Makes a card with no content record behind it, for values and combinations the pinned cards
    // do not offer.
    static UpgradeData MakeCard(UpgradeVariant variant, UpgradeType type, float value) {
        UpgradeData card;
        card.Variant = variant;
        card.Type = type;
        card.Value = value;
        return card;
    }
};

struct PoolCase {
    float FireRate;
    std::size_t Size;
};

TEST_F(WeaponTest, PoolsHoldTheShotsOfFiveSecondsAndOneMore) {
    // The size is the whole number of shots in five seconds plus one. 130 a minute is 10.83 shots,
    // so 10 + 1; 12 a minute is 1 + 1; a rate of 0 still gives one object. A negative rate gives
    // none, not a huge unsigned count.
    const PoolCase cases[] = {{120.0f, 11}, {130.0f, 11}, {12.0f, 2}, {0.0f, 1}, {-60.0f, 0}};
    for (const PoolCase& pool : cases) {
        SCOPED_TRACE(pool.FireRate);
        WeaponData data = Record(pool.FireRate);
        ExposedWeapon& gun = Gun(data);
        ExpectPoolSizes(gun, pool.Size);
        Discard(gun);
    }
}

TEST_F(WeaponTest, PooledEffectsWaitSwitchedOffAtTheMuzzle) {
    WeaponData data = Record(12.0f);
    ExposedWeapon& gun = Gun(data);
    const GameObject& original = *gun.Owner().FindChild("MuzzleFlash");

    EXPECT_FALSE(original.ActiveSelf());
    for (std::size_t index = 0; index < gun.BulletCount(); ++index) {
        // Bullets and hit effects are roots of the scene, not children of the gun, so they do not
        // move along with it once placed.
        for (GameObject* effect : {gun.Bullet(index), gun.Hit(index)}) {
            EXPECT_FALSE(effect->ActiveSelf());
            EXPECT_EQ(effect->Parent(), nullptr);
            EXPECT_LT(glm::distance(effect->GetTransform().Position(), original.GetTransform().Position()),
                      1e-5f);
        }
    }
}

struct GrowthCase {
    float FireRate;
    std::size_t Size;
};

TEST_F(WeaponTest, RaisingTheFireRateGrowsThePoolsAndNothingShrinksThem) {
    // From 120 a minute (n = 10, pools of 11), each pool grows while fewer objects were added
    // than n minus its size.
    const GrowthCase cases[] = {{150.0f, 13}, {133.2f, 12}, {132.0f, 11}, {60.0f, 11}};
    // 150 a minute is n = 12.5, which is 1.5 above the 11 held: with 0 and then 1 added the count
    // is still below 1.5, so two are added, giving 13. 133.2 is n = 11.1 and adds one. 132 is
    // exactly 11 and adds none, though a gun started at that rate would hold 12. The size compared
    // is the one before growing.
    for (const GrowthCase& growth : cases) {
        SCOPED_TRACE(growth.FireRate);
        WeaponData data = Record(120.0f);
        ExposedWeapon& gun = Gun(data);
        data.FireRate = growth.FireRate;
        // The new rate in the record reaches the pools through this call.
        gun.UpdateStats();
        ExpectPoolSizes(gun, growth.Size);
        Discard(gun);
    }
}

TEST_F(WeaponTest, APoolWithoutATemplateStaysEmpty) {
    WeaponData data = Record(120.0f);
    // An empty reference must be tolerated both when the pools are first made and when they grow,
    // and must not keep the hit pool from growing as usual.
    data.BulletPrefab = TemplateRef();
    ExposedWeapon& gun = Gun(data);
    data.FireRate = 150.0f;
    gun.UpdateStats();

    EXPECT_EQ(gun.BulletCount(), 0u);
    EXPECT_EQ(gun.HitCount(), 13u);
}

// Ammo counts up, so 10 of 10 is empty and the end of the reload sets it back to 0. MuzzleID
// stands at 10 after ten shots because the ring of 11 flashes has not wrapped yet.
TEST_F(WeaponTest, TheTenthShotEmptiesTheMagazineAndStartsTheReload) {
    WeaponData data = Record(120.0f);
    ExposedWeapon& gun = Gun(data);
    for (int shot = 0; shot < 9; ++shot) {
        gun.Shot();
    }
    EXPECT_FALSE(gun.IsReloading());

    gun.Shot();
    EXPECT_EQ(data.Ammo, 10);
    EXPECT_TRUE(gun.IsReloading());
    EXPECT_EQ(gun.MuzzleID(), 10);

    // Shots during the reload do nothing.
    gun.Shot();
    EXPECT_EQ(data.Ammo, 10);
    EXPECT_EQ(gun.MuzzleID(), 10);

    // 1.5 s at 40 frames a second is 60 frames: still reloading after 59, done with one more.
    StepFrames(59);
    EXPECT_TRUE(gun.IsReloading());
    StepFrames(1);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_EQ(data.Ammo, 0);
}

// With 8 rounds fired and room for 6, the count has already passed the limit, so a check for
// equality alone would go on firing. The refused shot returns false and starts the reload itself.
TEST_F(WeaponTest, AMagazineShrunkBelowTheRoundsFiredReloadsOnTheNextShot) {
    WeaponData data = Record(120.0f);
    ExposedWeapon& gun = Gun(data);
    for (int shot = 0; shot < 8; ++shot) {
        gun.Shot();
    }
    data.AmmoMax = 6;

    EXPECT_FALSE(gun.Shot());
    EXPECT_TRUE(gun.IsReloading());
    StepFrames(60);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_TRUE(gun.Shot());
}

TEST_F(WeaponTest, AReloadEndedEarlyDoesNotEndAgainLater) {
    WeaponData data = Record(120.0f);
    ExposedWeapon& gun = Gun(data);
    for (int shot = 0; shot < 10; ++shot) {
        gun.Shot();
    }

    // Ends the reload by hand while its timed end is still 60 frames away. Had that end stayed
    // pending, it would come within the 70 frames below and set the 3 rounds fired since back to
    // 0.
    gun.ReloadDone();
    EXPECT_FALSE(gun.IsReloading());
    for (int shot = 0; shot < 3; ++shot) {
        gun.Shot();
    }
    StepFrames(70);

    EXPECT_EQ(data.Ammo, 3);
}

// The pooled effects are not children of the gun, so destroying its object does not remove them by
// itself; the gun has to take them along. Ammo staying at 10 shows that no reload ended after the
// gun was gone, as that would have set it to 0.
TEST_F(WeaponTest, DestroyingTheGunTakesItsPoolsAndItsPendingReload) {
    WeaponData data = Record(120.0f);
    ExposedWeapon& gun = Gun(data);
    const Ref<GameObject> bullet(gun.Bullet(0));
    const Ref<GameObject> hit(gun.Hit(0));
    for (int shot = 0; shot < 10; ++shot) {
        gun.Shot();
    }

    GetScene().Destroy(gun.Owner());
    StepFrames(1);
    EXPECT_FALSE(bullet);
    EXPECT_FALSE(hit);
    StepFrames(70);
    EXPECT_EQ(data.Ammo, 10);
}

TEST_F(WeaponTest, EachShotRestartsTheNextFlashOfTheRing) {
    WeaponData data = Record(12.0f);
    ExposedWeapon& gun = Gun(data);
    std::vector<AudioSource*> flashes;
    // Child 0 is the original flash, which stays switched off; the pooled copies follow it.
    for (std::size_t index = 1; index < gun.Owner().ChildCount(); ++index) {
        flashes.push_back(gun.Owner().Child(index).GetComponent<AudioSource>());
    }
    ASSERT_EQ(flashes.size(), 2u);

    gun.Shot();
    EXPECT_TRUE(flashes[0]->Owner().ActiveSelf());
    EXPECT_FALSE(flashes[1]->Owner().ActiveSelf());
    EXPECT_EQ(flashes[0]->Clip(), "ShotBlaster");
    gun.Shot();
    gun.Shot();
    // MuzzleID names the flash for the next shot. In a ring of 2, three shots take it from 0 to 1,
    // back to 0 and to 1 again.
    EXPECT_EQ(gun.MuzzleID(), 1);
    EXPECT_TRUE(flashes[1]->Owner().ActiveSelf());
}

// With a pool of 2, the third hit takes the first effect again and moves it from x = 1 to x = 3,
// while the second stays at x = 2. The rotation passed in is left unused: the effect keeps the
// identity, written w first in glm.
TEST_F(WeaponTest, HitEffectsGoToTheHitUnturnedInRingOrder) {
    WeaponData data = Record(12.0f);
    ExposedWeapon& gun = Gun(data);
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f));

    gun.HitFX({1.0f, 0.0f, 0.0f}, turned);
    gun.HitFX({2.0f, 0.0f, 0.0f}, turned);
    gun.HitFX({3.0f, 0.0f, 0.0f}, turned);

    const Transform& first = gun.Hit(0)->GetTransform();
    const Transform& second = gun.Hit(1)->GetTransform();
    EXPECT_EQ(first.Position(), glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(second.Position(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(first.Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(gun.Hit(0)->ActiveSelf());
}

struct UpgradeCase {
    UpgradeVariant Variant;
    UpgradeType Type;
    // In percent of the gun's default value.
    float Value;
    // Applied in this order, each the total number of times the card was taken.
    std::vector<int> Counts;
    int AmmoMax;
    float FireRate;
};

// A card counts here by its variant as well as its type. The damage card touches neither figure,
// and the Blastgun and DamageBoss cards leave them alone although their types are ammo and fire
// rate.
TEST_F(WeaponTest, GenericCardsScaleTheDefaultsByTheTimesTaken) {
    const UpgradeCase cases[] = {
        // 12.5 rounds to the even 12.
        {UpgradeVariant::Gun, UpgradeType::Ammo, 25.0f, {1}, 12, 100.0f},
        {UpgradeVariant::Gun, UpgradeType::Ammo, 25.0f, {1, 2}, 15, 100.0f},
        {UpgradeVariant::Gun, UpgradeType::Ammo, 25.0f, {0}, 10, 100.0f},
        // Taken twice gives 140, not 144: each application starts from the default.
        {UpgradeVariant::Gun, UpgradeType::Firerate, 20.0f, {1, 2}, 10, 140.0f},
        {UpgradeVariant::Gun, UpgradeType::Damage, 50.0f, {1}, 10, 100.0f},
        {UpgradeVariant::Blastgun, UpgradeType::Ammo, 25.0f, {1}, 10, 100.0f},
        {UpgradeVariant::DamageBoss, UpgradeType::Firerate, 25.0f, {1}, 10, 100.0f},
    };
    for (const UpgradeCase& upgrade : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(upgrade.Variant) << "/" << static_cast<int>(upgrade.Type));
        WeaponData data = Record(100.0f);
        ExposedWeapon& gun = Gun(data);
        const UpgradeData card = MakeCard(upgrade.Variant, upgrade.Type, upgrade.Value);
        // A count is a total, not one more step: for {1, 2} at 25 % the second call gives 10 × 1.5
        // = 15, whereas scaling the 12 from the first call by 1.5 would give 18.
        for (int count : upgrade.Counts) {
            gun.Upgrade(card, count);
        }
        EXPECT_EQ(data.AmmoMax, upgrade.AmmoMax);
        EXPECT_FLOAT_EQ(data.FireRate, upgrade.FireRate);
        Discard(gun);
    }
}

struct MagazineCase {
    // A magazine card of this value taken this often, after this many of the 10 rounds were fired.
    float Value;
    int Count;
    int Fired;
    int AmmoMax;
    int RoundsLeft;
};

// The card changes the size of the magazine and keeps the rounds fired, capped at the new size.
// With +25 % after 8 shots, 12 - 8 leaves 4; with -50 % after 7, the 7 are cut to 5 and none are
// left. Twice -60 % works out at -2 rounds, which is raised to 1.
TEST_F(WeaponTest, AMagazineCardLeavesAtLeastOneRoundOfSizeAndNeverFewerThanNoneLeft) {
    const MagazineCase cases[] = {
        {25.0f, 1, 8, 12, 4},
        {-50.0f, 1, 3, 5, 2},
        // Smaller than what was fired from it: empty, not two rounds below empty.
        {-50.0f, 1, 7, 5, 0},
        // Shrunk to nothing and beyond: one round still.
        {-60.0f, 2, 0, 1, 1},
    };
    for (const MagazineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " x" << c.Count << " after " << c.Fired);
        WeaponData data = Record(120.0f);
        ExposedWeapon& gun = Gun(data);
        for (int shot = 0; shot < c.Fired; ++shot) {
            // Each case fires fewer than the 10 rounds, so no reload starts and every shot must
            // succeed; a refused one would spoil the count the case rests on.
            ASSERT_TRUE(gun.Shot());
        }
        gun.Upgrade(MakeCard(UpgradeVariant::Gun, UpgradeType::Ammo, c.Value), c.Count);
        EXPECT_EQ(data.AmmoMax, c.AmmoMax);
        EXPECT_EQ(data.AmmoMax - data.Ammo, c.RoundsLeft);
        Discard(gun);
    }
}

// Without Starting the gun has no WeaponData to scale and no pools. Upgrade must cope with that,
// and must not create pools on the way.
TEST_F(WeaponTest, AGunNoWeaponSystemStartedTakesTheGenericCardsWithoutEffect) {
    GameObject& stray = GetScene().CreateObject("StrayGun");
    auto& gun = stray.AddComponent<ExposedWeapon>();
    StepFrames(1);

    for (const UpgradeType type : {UpgradeType::Ammo, UpgradeType::Firerate}) {
        gun.Upgrade(MakeCard(UpgradeVariant::Gun, type, 25.0f), 1);
    }
    EXPECT_EQ(gun.BulletCount(), 0u);
}

// The cards go to the player before the gun exists, and the test does not call Upgrade on the gun,
// so Starting has to fetch the times taken from the player.
TEST_F(WeaponTest, ANewGunTakesOverTheGenericCardsOfTheRun) {
    Player().Upgrade(Card("GunAmmo"));
    Player().Upgrade(Card("GunAmmo"));
    Player().Upgrade(Card("GunFirerate"));

    WeaponData data = Record(100.0f);
    ExposedWeapon& gun = Gun(data);

    // +20 % twice on 10; +10 % on 100, which the pools follow: 9.2 shots in five seconds.
    EXPECT_EQ(data.AmmoMax, 14);
    EXPECT_FLOAT_EQ(data.FireRate, 110.0f);
    // The gun's own rate is checked beside the record's, because a change to the record alone does
    // not reach the gun.
    EXPECT_FLOAT_EQ(gun.FireRate(), 110.0f);
    // 9 whole shots plus one; at the unraised 100 a minute the pools would hold 9.
    EXPECT_EQ(gun.BulletCount(), 10u);
}

struct HitCase {
    float DamageBonus;
    float Damage;
    bool Critical;
    float Dealt;
};

// The bonus is a percentage of the gun's base damage, not of the hit's. A hit of 5 with 10 % gains
// 2, a tenth of 20, and doubles from 7 to 14 when critical; even a hit of 0 deals the bonus.
// Doubling comes last and so covers the bonus too.
TEST_F(WeaponTest, AHitAddsThePermanentBonusOnTheBaseDamageAndDoublesWhenCritical) {
    // The gun's base damage is 20.
    const HitCase cases[] = {
        {0.0f, 20.0f, false, 20.0f}, {10.0f, 20.0f, false, 22.0f}, {10.0f, 20.0f, true, 44.0f},
        {10.0f, 5.0f, true, 14.0f},  {50.0f, 0.0f, false, 10.0f},
    };
    WeaponData data = Record(120.0f);
    for (const HitCase& hit : cases) {
        SCOPED_TRACE(testing::Message() << hit.DamageBonus << " " << hit.Damage << " " << hit.Critical);
        // Must be stored before the gun is made, or the gun would work with the bonus of the case
        // before.
        Store().SetFloat("damage", hit.DamageBonus);
        // The bonus is read once, when the gun starts its run.
        ExposedWeapon& gun = Gun(data);
        EXPECT_FLOAT_EQ(gun.HitDamage(hit.Damage, hit.Critical), hit.Dealt);
    }
}

// The first gun keeps the 10 % it started with, 20 + 2, although 50 % is stored by then. The
// second gun, started afterwards on the same record, reads the new value and deals 20 + 10.
TEST_F(WeaponTest, TheDamageBonusBoughtDuringARunCountsFromTheNextRun) {
    WeaponData data = Record(120.0f);
    Store().SetFloat("damage", 10.0f);
    ExposedWeapon& gun = Gun(data);
    Store().SetFloat("damage", 50.0f);
    // An upgrade card taken meanwhile refreshes the stats, not the bought bonus.
    gun.UpdateStats();
    EXPECT_FLOAT_EQ(gun.HitDamage(20.0f, false), 22.0f);
    EXPECT_FLOAT_EQ(Gun(data).HitDamage(20.0f, false), 30.0f);
}

struct CriticalCase {
    float Chance;
    int Successes;
};

// The counts are those of a roll that succeeds when it is strictly below the chance: at 1 not even
// a roll of 1 does, at 1.5 just that one, at 50 the rolls 1 to 49. Beyond 99 every roll succeeds,
// so 150 gives no more than 100.
TEST_F(WeaponTest, ACriticalChanceSucceedsOnCeilMinusOneOfTheNinetyNineRolls) {
    const CriticalCase cases[] = {{0.0f, 0},   {1.0f, 0},   {1.5f, 1},    {50.0f, 49},
                                  {50.5f, 50}, {99.0f, 98}, {100.0f, 99}, {150.0f, 99}};
    for (const CriticalCase& chance : cases) {
        int successes = 0;
        // Rolls run from 1 to 99; there is no roll of 100, which is why a chance of 100 cannot
        // miss.
        for (int roll = 1; roll < 100; ++roll) {
            successes += DamageRoll::IsCritical(chance.Chance, roll) ? 1 : 0;
        }
        EXPECT_EQ(successes, chance.Successes) << chance.Chance;
    }
}

TEST_F(WeaponTest, TheDamageRollHitsTheEnemyWithTheBonus) {
    Store().SetFloat("damage", 10.0f);
    WeaponData data = Record(120.0f);
    ExposedWeapon& gun = Gun(data);
    GameObject& body = GetScene().CreateObject("Enemy");
    // Handed straight to DoDamage, so neither a collider nor an EnemyController is needed here.
    RecordingEnemy enemy(body, 100.0f);

    // The player has no critical chance: no roll is critical.
    for (int hit = 0; hit < 3; ++hit) {
        gun.DoDamage(enemy, 20.0f);
    }

    EXPECT_THAT(enemy.Hits,
                ElementsAre(std::pair(22.0f, false), std::pair(22.0f, false), std::pair(22.0f, false)));
    // 100 less three hits of 22.
    EXPECT_FLOAT_EQ(enemy.HP(), 34.0f);
}

TEST_F(WeaponTest, TheTallyCountsHitsOnLivingEnemiesAndTheHitsThatKilled) {
    WeaponData data = Record(120.0f);
    ExposedWeapon& gun = Gun(data);
    GunTally tally;
    // The gun counts into the test's own object, so the tally has to stay alive as long as the gun
    // deals damage.
    gun.CountInto(tally);
    GameObject& body = GetScene().CreateObject("Enemy");
    body.AddComponent<SphereCollider>();
    auto& controller = GetScene().CreateObject("Room").AddComponent<EnemyController>();
    Enemy& enemy = controller.AddEnemy(std::make_shared<Enemy>(body, 30.0f));

    // 20, then 20 more to 30 health kills; a third hit finds the enemy dead.
    for (int hit = 0; hit < 3; ++hit) {
        gun.DoDamage(enemy, 20.0f);
    }

    // The killing hit counts both as a hit and as a kill; the one on the dead enemy counts as
    // neither.
    EXPECT_EQ(tally.Hits, 2);
    EXPECT_EQ(tally.Kills, 1);
}

// Each object settles one condition of the search around the point: Near is on the enemy layer and
// within the radius of 2, Far is on the layer but 5 away, and Wall is closest of all but on layer
// 0. No frame is stepped before the search, so it has to see colliders that were only just added.
TEST_F(WeaponTest, TheOverlapFindsEnemiesOnTheirLayerAndTheControllerMapsThem) {
    WeaponData data = Record(120.0f);
    ExposedWeapon& gun = Gun(data);
    auto body = [&](const char* name, glm::vec3 position, int layer) -> GameObject& {
        GameObject& object = GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>();
        return object;
    };
    GameObject& near = body("Near", {1.0f, 0.0f, 0.0f}, Layers::Enemy);
    body("Far", {5.0f, 0.0f, 0.0f}, Layers::Enemy);
    GameObject& wall = body("Wall", {0.5f, 0.0f, 0.0f}, 0);
    GameObject& point = GetScene().CreateObject("Point");
    auto& controller = GetScene().CreateObject("Room").AddComponent<EnemyController>();
    Enemy& enemy = controller.AddEnemy(std::make_unique<Enemy>(near, 100.0f));

    const std::vector<Collider*>& found = gun.Raycast(point, 2.0f);

    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found.front()->Owner(), &near);
    EXPECT_EQ(controller.GetEnemy(found.front()->Owner()), &enemy);
    // An object that was not added as an enemy maps to null, so callers must check the result.
    EXPECT_EQ(controller.GetEnemy(wall), nullptr);
}

} // namespace
} // namespace roomfall
