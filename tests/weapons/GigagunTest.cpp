#include "weapons/Gigagun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/math/Rotation.h"
#include "platform/physics/SphereCollider.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/WeaponSceneFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <memory>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// An enemy that lists the damage of every hit it takes.
class TallyEnemy : public Enemy {
public:
    using Enemy::Enemy;
    bool GetDamage(float dmg, bool isCrit) override {
        Damages.push_back(dmg);
        return Enemy::GetDamage(dmg, isCrit);
    }
    std::vector<float> Damages;
};

// The Gigagun of the content (ID 5: 360 shots a minute, a magazine of 40, a reload of
// 2.5 s, range 7, bullets at 24 units a second), started in the weapon container at the origin,
// facing +z, and a room to register enemies with. A bullet leaves the muzzle at z 0.86, flies 0.6 a frame and
// touches a ball of radius 0.5 from 0.7 away.
class GigagunTest : public WeaponSceneFixture {
protected:
    static constexpr int GigagunId = 5;

    GigagunTest()
        : _data(Loaded(GigagunId)), _room(GetScene().CreateObject("Room").AddComponent<EnemyController>()),
          _gun(*GetScene().Instantiate(*_data.WeaponPrefab, &Container()).GetComponent<Gigagun>()) {
        _gun.Starting(_data);
        // Every frame is 1/40 s long from here on, the launch frame too.
        StepFrames(1);
    }

    Gigagun& Gun() { return _gun; }
    WeaponData& Data() { return _data; }
    TallyEnemy& AddEnemy(glm::vec3 position) {
        GameObject& body = GetScene().CreateObject("Enemy");
        body.SetLayer(Layers::Enemy);
        body.GetTransform().SetPosition(position);
        body.AddComponent<SphereCollider>();
        return static_cast<TallyEnemy&>(_room.AddEnemy(std::make_shared<TallyEnemy>(body, 1000.0f)));
    }
    std::vector<Ref<GameObject>> FlyingBullets() {
        std::vector<Ref<GameObject>> flying;
        for (const auto& root : GetScene().Roots()) {
            if (root->Name() == "GigagunBullet" && root->ActiveSelf()) {
                flying.emplace_back(*root);
            }
        }
        return flying;
    }
    std::size_t BulletsInFlight() { return FlyingBullets().size(); }
    // Fires one shot a frame, `count` times.
    void Volley(int count) {
        for (int shot = 0; shot < count; ++shot) {
            ASSERT_TRUE(_gun.Shot());
            StepFrames(1);
        }
    }
    // Steps frames until no bullet flies any more.
    void AwaitBullets() {
        ASSERT_GT(StepUntil([&] { return BulletsInFlight() == 0; }, 200), 0);
    }
    // Applies a card of this value taken `count` times in all; a count of 0 undoes it.
    void Take(UpgradeType type, float value, int count, UpgradeVariant variant = UpgradeVariant::Gigagun) {
        UpgradeData card;
        card.Variant = variant;
        card.Type = type;
        card.Value = value;
        _gun.Upgrade(card, count);
    }

private:
    WeaponData _data;
    EnemyController& _room;
    Gigagun& _gun;
};

struct PierceCase {
    int ModifyCards;
    // Hits taken by the enemies: two side by side in front, one behind them.
    std::size_t Hits[3];
};

TEST_F(GigagunTest, BulletsPierceByTheirChanceAndHitNoEnemyTwice) {
    // Cards of 50: none leaves the pierce chance at 0, two raise it to 100. The bullet touches
    // each enemy over two or three frames, and both front ones at once.
    const PierceCase cases[] = {{0, {1, 0, 0}}, {2, {1, 1, 1}}};
    for (const PierceCase& pierce : cases) {
        SCOPED_TRACE(pierce.ModifyCards);
        TallyEnemy* enemies[] = {&AddEnemy({0.0f, 0.0f, 3.0f}), &AddEnemy({0.1f, 0.0f, 3.0f}),
                                 &AddEnemy({0.0f, 0.0f, 6.0f})};
        Take(UpgradeType::Modify, 50.0f, pierce.ModifyCards);

        ASSERT_TRUE(Gun().Shot());
        AwaitBullets();

        for (std::size_t index = 0; index < 3; ++index) {
            EXPECT_EQ(enemies[index]->Damages.size(), pierce.Hits[index]) << index;
            GetScene().Destroy(*enemies[index]->Transform());
        }
        StepFrames(1);
    }
}

TEST_F(GigagunTest, ABulletLeavingItsRangeStillDealsThatFramesHit) {
    // Range 7: the bullet passes 12 from the gun at z 12.26, the step in which it first touches
    // an enemy at z 12.9.
    TallyEnemy& enemy = AddEnemy({0.0f, 0.0f, 12.9f});

    ASSERT_TRUE(Gun().Shot());
    AwaitBullets();

    EXPECT_EQ(enemy.Damages.size(), 1u);
}

// The damage of each hit, in order, when every bullet of the given numbers (1-based, in
// launch order) is a tenth bullet with the extra 100 %, and all others deal `damage`.
std::vector<float> HitsWithTenthBullets(float damage, std::size_t hits,
                                        std::initializer_list<std::size_t> tenth) {
    std::vector<float> damages(hits, damage);
    for (std::size_t bullet : tenth) {
        damages[bullet - 1] = 2.0f * damage;
    }
    return damages;
}

TEST_F(GigagunTest, TheTenthBulletDealsExtraDamageAndItsHitRestartsTheCount) {
    Take(UpgradeType::Damage, 100.0f, 1);
    // Bullets reach this enemy in their 15th step: the tenth bullet hits after two more were
    // launched, and the count restarts from there.
    TallyEnemy& enemy = AddEnemy({0.0f, 0.0f, 10.0f});

    Volley(12);
    AwaitBullets();
    Volley(10);
    AwaitBullets();

    // Counted on from the tenth launch instead, the 20th bullet would be a tenth one.
    EXPECT_THAT(enemy.Damages, ElementsAreArray(HitsWithTenthBullets(Data().Damage, 22, {10, 22})));
}

TEST_F(GigagunTest, AShotDuringTheReloadLaunchesNothingAndCountsNoBullet) {
    Take(UpgradeType::Damage, 100.0f, 1);
    for (int shot = 0; shot < 40; ++shot) {
        ASSERT_TRUE(Gun().Shot());
    }
    ASSERT_TRUE(Gun().IsReloading());
    AwaitBullets();

    for (int shot = 0; shot < 3; ++shot) {
        EXPECT_FALSE(Gun().Shot());
    }
    EXPECT_EQ(BulletsInFlight(), 0u);
    EXPECT_EQ(Data().Ammo, 40);

    ASSERT_GT(StepUntil([&] { return !Gun().IsReloading(); }, 200), 0);
    TallyEnemy& enemy = AddEnemy({0.0f, 0.0f, 3.0f});
    Volley(10);
    AwaitBullets();
    EXPECT_THAT(enemy.Damages, ElementsAreArray(HitsWithTenthBullets(Data().Damage, 10, {10})));
}

struct SpinCase {
    const char* Name;
    bool Shooting;
    bool Reloading;
    // Fire-rate cards of 10 % taken.
    int FireRateCards;
    float Degrees;
};

TEST_F(GigagunTest, TheBarrelSpinsAboutItsOwnAxisOnlyWhileFiring) {
    // Twice the fire rate in degrees a second, for 1/40 s: 360 a minute gives 18 degrees; the
    // cards' 432 a minute reach the barrel at once.
    const SpinCase cases[] = {
        {"firing", true, false, 0, 18.0f},
        {"firing faster", true, false, 2, 21.6f},
        {"idle", false, false, 0, 0.0f},
        {"reloading", true, true, 0, 0.0f},
    };
    const GameObject& barrel = *Gun().Owner().FindChild("Barrel");
    for (const SpinCase& spin : cases) {
        SCOPED_TRACE(spin.Name);
        Take(UpgradeType::Firerate, 10.0f, spin.FireRateCards);
        Gun().ShootingState(spin.Shooting);
        if (spin.Reloading) {
            Data().Ammo = Data().AmmoMax - 1;
            ASSERT_TRUE(Gun().Shot());
        }
        const glm::quat before = barrel.GetTransform().Rotation();
        const glm::vec3 axis = barrel.GetTransform().Up();

        StepFrames(1);

        EXPECT_NEAR(AngleDegrees(before, barrel.GetTransform().Rotation()), spin.Degrees, 1e-3f);
        EXPECT_LT(glm::distance(barrel.GetTransform().Up(), axis), 1e-5f);
    }
}

struct UpgradeCase {
    UpgradeVariant Variant;
    UpgradeType Type;
    float Value;
    // Applied in this order, each the total number of times the card was taken.
    std::vector<int> Counts;
    int AmmoMax;
    float FireRate;
    float ReloadTime;
};

TEST_F(GigagunTest, FireRateMagazineAndReloadCardsScaleTheDefaults) {
    const UpgradeCase cases[] = {
        // Taken twice, from the default both times.
        {UpgradeVariant::Gigagun, UpgradeType::Firerate, 10.0f, {1, 2}, 40, 432.0f, 2.5f},
        {UpgradeVariant::Gigagun, UpgradeType::Reload, -15.0f, {1, 2}, 40, 360.0f, 1.75f},
        {UpgradeVariant::Gigagun, UpgradeType::Reload, 20.0f, {1}, 40, 360.0f, 3.0f},
        // A card that takes off more than the whole reload leaves none, never a negative time.
        {UpgradeVariant::Gigagun, UpgradeType::Reload, -40.0f, {3}, 40, 360.0f, 0.0f},
        {UpgradeVariant::Gun, UpgradeType::Ammo, 25.0f, {1}, 50, 360.0f, 2.5f},
        // Card types this gun has not, and cards of another gun, change nothing.
        {UpgradeVariant::Gigagun, UpgradeType::Ammo, 25.0f, {1}, 40, 360.0f, 2.5f},
        {UpgradeVariant::Blastgun, UpgradeType::Firerate, 10.0f, {1}, 40, 360.0f, 2.5f},
        {UpgradeVariant::Blastgun, UpgradeType::Reload, -15.0f, {1}, 40, 360.0f, 2.5f},
    };
    for (const UpgradeCase& upgrade : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(upgrade.Variant) << "/"
                                        << static_cast<int>(upgrade.Type) << " " << upgrade.Value);
        for (int count : upgrade.Counts) {
            Take(upgrade.Type, upgrade.Value, count, upgrade.Variant);
        }
        EXPECT_EQ(Data().AmmoMax, upgrade.AmmoMax);
        EXPECT_FLOAT_EQ(Data().FireRate, upgrade.FireRate);
        EXPECT_FLOAT_EQ(Data().ReloadTime, upgrade.ReloadTime);
        Take(upgrade.Type, upgrade.Value, 0, upgrade.Variant);
    }
}

TEST_F(GigagunTest, BulletsInFlightEndWithTheGun) {
    TallyEnemy& enemy = AddEnemy({0.0f, 0.0f, 8.0f});
    Volley(3);
    const std::vector<Ref<GameObject>> flying = FlyingBullets();
    ASSERT_EQ(flying.size(), 3u);

    GetScene().Destroy(Gun().Owner());
    StepFrames(30);

    EXPECT_TRUE(std::none_of(flying.begin(), flying.end(),
                             [](const Ref<GameObject>& bullet) { return static_cast<bool>(bullet); }));
    EXPECT_THAT(enemy.Damages, IsEmpty());
}

} // namespace
} // namespace roomfall
