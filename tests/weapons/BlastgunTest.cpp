#include "weapons/Blastgun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/math/Rotation.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/WeaponSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::Mock;

// An enemy whose hits the test foresees.
class MockEnemy : public Enemy {
public:
    using Enemy::Enemy;
    MOCK_METHOD(bool, GetDamage, (float dmg, bool isCrit), (override));
};

// The starting gun (the content's record with ID 0: 130 shots a minute, a magazine of 10, range 6,
// bullets at 20 units a second) in the weapon container at the origin, facing +z, with a room of
// enemies. A bullet leaves the muzzle at z 0.76 and flies 0.5 a frame.
class BlastgunTest : public WeaponSceneFixture {
protected:
    BlastgunTest() : _data(Loaded(0)) {
        _enemies = &GetScene().CreateObject("Room").AddComponent<EnemyController>();
        // Every frame is 1/40 s long from here on, the launch frame too.
        StepFrames(1);
    }

    Blastgun& Gun() {
        if (!_gun) {
            GameObject& gun = GetScene().Instantiate(*_data.WeaponPrefab, &Container());
            _gun = gun.GetComponent<Blastgun>();
            _gun->Starting(_data);
        }
        return *_gun;
    }
    WeaponData& Data() { return _data; }
    // A body on the enemy layer with a ball collider of radius 0.5.
    GameObject& Body(glm::vec3 position, int layer = Layers::Enemy) {
        GameObject& body = GetScene().CreateObject("Body");
        body.SetLayer(layer);
        body.GetTransform().SetPosition(position);
        body.AddComponent<SphereCollider>();
        return body;
    }
    MockEnemy& Register(GameObject& body) {
        return static_cast<MockEnemy&>(_enemies->AddEnemy(std::make_shared<MockEnemy>(body, 1000.0f)));
    }
    MockEnemy& AddEnemy(glm::vec3 position) { return Register(Body(position)); }
    std::vector<GameObject*> Roots(std::string_view name, bool activeOnly) {
        std::vector<GameObject*> found;
        for (const auto& root : GetScene().Roots()) {
            if (root->Name() == name && (!activeOnly || root->ActiveSelf())) {
                found.push_back(root.get());
            }
        }
        return found;
    }
    std::vector<GameObject*> Bullets(bool activeOnly = true) { return Roots("BlasterBullet", activeOnly); }
    std::vector<GameObject*> HitEffects() { return Roots("BlasterHit", true); }
    // The one bullet in flight.
    GameObject& Bullet() {
        const std::vector<GameObject*> flying = Bullets();
        EXPECT_EQ(flying.size(), 1u);
        return *flying.at(0);
    }
    // Fires one shot and steps frames until its bullet is put away.
    void ShootAndWait() {
        ASSERT_TRUE(Gun().Shot());
        const Ref<GameObject> bullet(Bullet());
        ASSERT_GT(StepUntil([&] { return !bullet->ActiveSelf(); }, 100), 0);
    }
    // Clears the scene of a case's gun before the next case.
    void Discard() {
        GetScene().Destroy(_gun->Owner());
        _gun = nullptr;
        _data = Loaded(0);
        StepFrames(1);
    }

private:
    WeaponData _data;
    Blastgun* _gun = nullptr;
    EnemyController* _enemies = nullptr;
};

TEST_F(BlastgunTest, TheBulletLeavesTheMuzzleLevelAndFliesStraightAhead) {
    // The gun looks to +x and pitches down; the bullet keeps only the heading.
    Container().GetTransform().SetRotation(FromEulerDegrees({20.0f, 90.0f, 0.0f}));
    const Transform& exit = Gun().Owner().FindChild("MuzzleFlash/BulletExit")->GetTransform();
    const glm::vec3 start = exit.Position();

    ASSERT_TRUE(Gun().Shot());
    GameObject& bullet = Bullet();
    const Transform& flight = bullet.GetTransform();

    // It moves in the launch frame already: 20 units a second for 1/40 s.
    EXPECT_LT(glm::distance(flight.Position(), start + glm::vec3(0.5f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_LT(glm::distance(flight.Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1e-5f);
    StepFrames(2);
    EXPECT_LT(glm::distance(flight.Position(), start + glm::vec3(1.5f, 0.0f, 0.0f)), 1e-4f);
}

TEST_F(BlastgunTest, ABulletThatMissesIsPutAwayOnceBeyondTheRangeAndFive) {
    ASSERT_TRUE(Gun().Shot());
    GameObject& bullet = Bullet();

    // Range 6: put away in the first step that takes it past 11 from the gun.
    const int frames = StepUntil([&] { return !bullet.ActiveSelf(); }, 100);

    EXPECT_EQ(frames, 20);
    EXPECT_NEAR(bullet.GetTransform().Position().z, 11.26f, 1e-4f);
    EXPECT_THAT(HitEffects(), IsEmpty());
}

TEST_F(BlastgunTest, ABulletMeetingTwoEnemiesInOneStepHitsOnlyTheFirstMet) {
    // Both lie within the bullet's fourth step, from z 2.26 to 2.76; the one made second lies
    // nearer, so the physics world's order of creation does not decide.
    GameObject& farther = Body({0.0f, 0.0f, 3.2f});
    GameObject& nearer = Body({0.1f, 0.0f, 3.0f});
    MockEnemy& fartherEnemy = Register(farther);
    MockEnemy& nearerEnemy = Register(nearer);
    EXPECT_CALL(nearerEnemy, GetDamage(FloatEq(Data().Damage), false));
    EXPECT_CALL(fartherEnemy, GetDamage).Times(0);

    ShootAndWait();

    // The hit shows where the bullet met the nearer enemy, 0.7 from its centre.
    const std::vector<GameObject*> hits = HitEffects();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0]->GetTransform().Position().z, 3.0f - std::sqrt(0.49f - 0.01f), 1e-4f);
    EXPECT_THAT(Bullets(), IsEmpty());
}

struct ObstacleCase {
    const char* Name;
    int Layer;
    bool StopsTheBullet;
};

TEST_F(BlastgunTest, OnlyTheEnemyLayerStopsABulletAndAColliderOfNoEnemyTakesNoDamage) {
    const ObstacleCase cases[] = {
        {"a wall", 0, false},
        {"an enemy-layer collider of no enemy", Layers::Enemy, true},
    };
    for (const ObstacleCase& obstacle : cases) {
        SCOPED_TRACE(obstacle.Name);
        GameObject& thing = Body({0.0f, 0.0f, 3.0f}, obstacle.Layer);
        MockEnemy& behind = AddEnemy({0.0f, 0.0f, 6.0f});
        EXPECT_CALL(behind, GetDamage(FloatEq(Data().Damage), false)).Times(obstacle.StopsTheBullet ? 0 : 1);

        ShootAndWait();

        Mock::VerifyAndClearExpectations(&behind);
        EXPECT_EQ(HitEffects().size(), 1u);
        GetScene().Destroy(thing);
        GetScene().Destroy(*behind.Transform());
        Discard();
    }
}

struct HitCase {
    int DamageCards;
    int CritCards;
    float DamageKey;
    // The hit as a multiple of the record's damage.
    float Dealt;
    bool Critical;
};

TEST_F(BlastgunTest, TheHitAddsTheExtraDamageAndTheExtraCriticalChance) {
    // The content's cards: each damage card adds 20 % of the hit, and ten crit cards of 10 lift
    // the player's critical chance of 0 to 100, so every roll is critical.
    const UpgradeData& damageCard = Card("BlastgunDamage");
    const UpgradeData& critCard = Card("BlastgunCrit");
    const HitCase cases[] = {
        {0, 0, 0.0f, 1.0f, false},
        {1, 0, 0.0f, 1.2f, false},
        {5, 10, 0.0f, 4.0f, true},
        // The permanent bonus is a share of the gun's base damage: 10 % of it.
        {5, 0, 10.0f, 2.1f, false},
        {0, 10, 10.0f, 2.2f, true},
    };
    for (const HitCase& hit : cases) {
        SCOPED_TRACE(testing::Message() << hit.DamageCards << " " << hit.CritCards << " " << hit.DamageKey);
        Store().SetFloat("damage", hit.DamageKey);
        MockEnemy& enemy = AddEnemy({0.0f, 0.0f, 3.0f});
        EXPECT_CALL(enemy, GetDamage(FloatEq(hit.Dealt * Data().Damage), hit.Critical)).Times(5);
        Gun().Upgrade(damageCard, hit.DamageCards);
        Gun().Upgrade(critCard, hit.CritCards);

        for (int shot = 0; shot < 5; ++shot) {
            ShootAndWait();
        }

        Mock::VerifyAndClearExpectations(&enemy);
        GetScene().Destroy(*enemy.Transform());
        Discard();
    }
}

struct CardCase {
    const char* Card;
    // Applied in this order, each the total number of times the card was taken.
    std::vector<int> Counts;
    int AmmoMax;
    float FireRate;
    std::size_t Bullets;
};

TEST_F(BlastgunTest, MagazineAndFireRateCardsScaleTheDefaultsAndThePoolsFollow) {
    // The content's cards: BlastgunAmmo 25 %, BlastgunFirerate 15 %, GunAmmo 20 %, GunFirerate 10 %.
    const CardCase cases[] = {
        // 12.5 rounds to the even 12, 17.5 to the even 18; each count replaces the result before.
        {"BlastgunAmmo", {1}, 12, 130.0f, 11},
        {"BlastgunAmmo", {1, 2}, 15, 130.0f, 11},
        {"BlastgunAmmo", {1, 3}, 18, 130.0f, 11},
        // 169 a minute is 14.1 shots in five seconds: the pools grow from 11 to 15.
        {"BlastgunFirerate", {1, 2}, 10, 169.0f, 15},
        {"GunFirerate", {1}, 10, 143.0f, 12},
        {"GunAmmo", {2}, 14, 130.0f, 11},
        // Cards of another gun, and the Blastgun's other cards, leave both alone.
        {"GigagunFirerate", {1}, 10, 130.0f, 11},
        {"GigagunReload", {1}, 10, 130.0f, 11},
        {"BlastgunDamage", {1}, 10, 130.0f, 11},
    };
    for (const CardCase& upgrade : cases) {
        SCOPED_TRACE(testing::Message() << upgrade.Card << " " << upgrade.Counts.back());
        for (int count : upgrade.Counts) {
            Gun().Upgrade(Card(upgrade.Card), count);
        }
        EXPECT_EQ(Data().AmmoMax, upgrade.AmmoMax);
        EXPECT_FLOAT_EQ(Data().FireRate, upgrade.FireRate);
        EXPECT_FLOAT_EQ(Data().ReloadTime, 1.5f);
        EXPECT_EQ(Bullets(false).size(), upgrade.Bullets);
        Discard();
    }
}

struct CardOrderCase {
    std::string Name;
    // The cards taken, one entry for each time; every order of them is tried.
    std::vector<std::string> Taken;
    int AmmoMax;
    float FireRate;
};

void PrintTo(const CardOrderCase& c, std::ostream* out) {
    *out << c.Name;
}

class BlastgunCardOrderTest : public BlastgunTest, public ::testing::WithParamInterface<CardOrderCase> {};

TEST_P(BlastgunCardOrderTest, EveryOrderOfTheCardsGivesWhatTheirTextsAddUpTo) {
    const CardOrderCase& c = GetParam();
    std::vector<std::string> order = c.Taken;
    std::sort(order.begin(), order.end());
    do {
        SCOPED_TRACE(testing::PrintToString(order));
        // As the upgrade offers do: each card is applied with the times it has been taken so far.
        std::map<std::string, int> times;
        for (const std::string& card : order) {
            Gun().Upgrade(Card(card), ++times[card]);
        }
        EXPECT_EQ(Data().AmmoMax, c.AmmoMax);
        EXPECT_FLOAT_EQ(Data().FireRate, c.FireRate);
        Discard();
    } while (std::next_permutation(order.begin(), order.end()));

    // A gun started after the cards were taken takes over the same values.
    for (const std::string& card : c.Taken) {
        Player().Upgrade(Card(card));
    }
    Gun();
    EXPECT_EQ(Data().AmmoMax, c.AmmoMax);
    EXPECT_FLOAT_EQ(Data().FireRate, c.FireRate);
}

// The Blaster's magazine of 10 and 130 shots a minute; the content's cards: BlastgunAmmo 25 %,
// GunAmmo 20 %, BlastgunFirerate 15 %, GunFirerate 10 %, each a share of the gun's own value.
INSTANTIATE_TEST_SUITE_P(
    Cards, BlastgunCardOrderTest,
    ::testing::Values(
        // 50 % and 20 %: 17 rounds, never the 12 of the last card alone.
        CardOrderCase{"TwoDrumsAndABiggerMagazine", {"BlastgunAmmo", "BlastgunAmmo", "GunAmmo"}, 17, 130.0f},
        // 75 % and 20 %: 19.5 rounds to the even 20.
        CardOrderCase{"ThreeDrumsAndABiggerMagazine",
                      {"BlastgunAmmo", "BlastgunAmmo", "BlastgunAmmo", "GunAmmo"},
                      20,
                      130.0f},
        CardOrderCase{"TwoTriggersAndAQuickTrigger",
                      {"BlastgunFirerate", "BlastgunFirerate", "GunFirerate"},
                      10,
                      182.0f},
        // 45 % (14.5 rounds to the even 14) and 25 %.
        CardOrderCase{
            "OneOfEach", {"BlastgunAmmo", "GunAmmo", "BlastgunFirerate", "GunFirerate"}, 14, 162.5f},
        // Cards of the other kinds change neither.
        CardOrderCase{
            "WithOtherCards", {"GunAmmo", "BlastgunDamage", "GigagunFirerate", "BlastgunCrit"}, 12, 130.0f}),
    [](const ::testing::TestParamInfo<CardOrderCase>& info) { return info.param.Name; });

TEST_F(BlastgunTest, AShotDuringTheReloadLaunchesNothing) {
    for (int shot = 0; shot < 10; ++shot) {
        ASSERT_TRUE(Gun().Shot());
    }
    ASSERT_TRUE(Gun().IsReloading());

    EXPECT_FALSE(Gun().Shot());

    EXPECT_EQ(Data().Ammo, 10);
    EXPECT_EQ(Bullets().size(), 10u);
}

TEST_F(BlastgunTest, BulletsInFlightEndWithTheGun) {
    MockEnemy& enemy = AddEnemy({0.0f, 0.0f, 8.0f});
    EXPECT_CALL(enemy, GetDamage).Times(0);
    ASSERT_TRUE(Gun().Shot());
    const Ref<GameObject> bullet(Bullet());

    GetScene().Destroy(Gun().Owner());
    StepFrames(30);

    EXPECT_FALSE(bullet);
    EXPECT_THAT(Bullets(false), IsEmpty());
}

} // namespace
} // namespace roomfall
