#include "weapons/Flamegun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/WeaponSceneFixture.h"

#include <gmock/gmock.h>
#include <memory>
#include <utility>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::Pair;

// An enemy that lists every hit and every slow it is given, and then takes them as any enemy.
class TallyEnemy : public Enemy {
public:
    using Enemy::Enemy;
    bool GetDamage(float dmg, bool isCrit) override {
        Damages.push_back(dmg);
        return Enemy::GetDamage(dmg, isCrit);
    }
    void GetSlow(float modifier, float duration) override {
        Slows.emplace_back(modifier, duration);
        Enemy::GetSlow(modifier, duration);
    }
    std::vector<float> Damages;
    std::vector<std::pair<float, float>> Slows;
};

// A boss's entry as the registry holds it: its health is the boss's unscaled start health, and a
// slow does nothing to it.
class BossEntry : public Enemy {
public:
    using Enemy::Enemy;
    bool GetDamage(float dmg, bool) override {
        Damages.push_back(dmg);
        return false;
    }
    void GetSlow(float, float) override {}
    std::vector<float> Damages;
};

// The Flamegun of the content (480 shots a minute, a magazine of 60; its damage set to 4, the
// figure the cases are worked out for) in the weapon container at the origin, facing +z. Its flame's box reaches from z 0.6 to 7.6, 1 to each side
// and 0.9 up and down.
class FlamegunTest : public WeaponSceneFixture {
protected:
    static constexpr int FlamegunId = 3;

    FlamegunTest()
        : _data(Loaded(FlamegunId)), _room(GetScene().CreateObject("Room").AddComponent<EnemyController>()),
          _gun(*GetScene().Instantiate(*_data.WeaponPrefab, &Container()).GetComponent<Flamegun>()) {
        _data.Damage = 4.0f;
        _gun.Starting(_data);
        StepFrames(1);
    }

    Flamegun& Gun() { return _gun; }
    WeaponData& Data() { return _data; }
    const GameObject& Flame() { return *Gun().Owner().FindChild("Flame"); }
    GameObject& Body(glm::vec3 position) {
        GameObject& body = GetScene().CreateObject("Enemy");
        body.SetLayer(Layers::Enemy);
        body.GetTransform().SetPosition(position);
        body.AddComponent<SphereCollider>();
        return body;
    }
    template <class Entry> Entry& AddEnemy(glm::vec3 position, float hp = 1000.0f) {
        return static_cast<Entry&>(_room.AddEnemy(std::make_shared<Entry>(Body(position), hp)));
    }
    // Fires until the flame burns, then once more, the shot that scorches.
    void Burn() {
        Gun().ShootingState(true);
        StepFrames(1);
        ASSERT_TRUE(Gun().Shot());
    }
    void Take(UpgradeType type, float value, int count, UpgradeVariant variant = UpgradeVariant::Flamegun) {
        UpgradeData card;
        card.Variant = variant;
        card.Type = type;
        card.Value = value;
        Gun().Upgrade(card, count);
    }

private:
    WeaponData _data;
    EnemyController& _room;
    Flamegun& _gun;
};

TEST_F(FlamegunTest, TheFlameBurnsOnlyWhileFiringAndTheFirstLateShotFindsNoFlame) {
    TallyEnemy& enemy = AddEnemy<TallyEnemy>({0.0f, 0.0f, 2.0f});
    EXPECT_FALSE(Flame().ActiveSelf());

    // Firing starts in a late tick, whose shot comes before the frame tick that lights the flame.
    Gun().ShootingState(true);
    ASSERT_TRUE(Gun().Shot());
    EXPECT_THAT(enemy.Damages, IsEmpty());
    EXPECT_EQ(Data().Ammo, 1) << "the round is spent all the same";

    StepFrames(1);
    EXPECT_TRUE(Flame().ActiveSelf());
    ASSERT_TRUE(Gun().Shot());
    EXPECT_THAT(enemy.Damages, ElementsAre(FloatEq(4.0f)));

    Gun().ShootingState(false);
    StepFrames(1);
    EXPECT_FALSE(Flame().ActiveSelf());
    ASSERT_TRUE(Gun().Shot());
    EXPECT_EQ(enemy.Damages.size(), 1u);
}

struct ReachCase {
    const char* Name;
    glm::vec3 Position;
    bool Scorched;
};

TEST_F(FlamegunTest, EveryEnemyInsideTheFlamesBoxIsScorchedByOneShot) {
    // Balls of radius 0.5: touching the box counts.
    const ReachCase cases[] = {
        {"at the muzzle", {0.0f, 0.0f, 0.5f}, true},     {"in the middle", {0.4f, 0.0f, 4.1f}, true},
        {"at the far end", {0.0f, 0.0f, 8.0f}, true},    {"to the side", {-1.4f, 0.0f, 3.0f}, true},
        {"past the far end", {0.0f, 0.0f, 8.2f}, false}, {"beside the box", {1.6f, 0.0f, 3.0f}, false},
        {"above the box", {0.0f, 1.5f, 3.0f}, false},    {"behind the gun", {0.0f, 0.0f, -0.5f}, false},
    };
    std::vector<TallyEnemy*> enemies;
    for (const ReachCase& reach : cases) {
        enemies.push_back(&AddEnemy<TallyEnemy>(reach.Position));
    }
    // A collider on the enemy layer that belongs to no enemy is passed over.
    Body({0.0f, 0.0f, 3.0f});

    Burn();

    for (std::size_t index = 0; index < enemies.size(); ++index) {
        EXPECT_EQ(enemies[index]->Damages.size(), cases[index].Scorched ? 1u : 0u) << cases[index].Name;
    }
}

TEST_F(FlamegunTest, TheBoxTurnsWithTheGun) {
    TallyEnemy& ahead = AddEnemy<TallyEnemy>({0.0f, 0.0f, 3.0f});
    TallyEnemy& right = AddEnemy<TallyEnemy>({3.0f, 0.0f, 0.0f});
    PlayerObject().GetTransform().SetRotation(
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));

    Burn();

    EXPECT_THAT(ahead.Damages, IsEmpty());
    EXPECT_EQ(right.Damages.size(), 1u);
}

struct HealthShareCase {
    const char* Name;
    // Damage cards of 5 % taken.
    int DamageCards;
    float Health;
    float Hit;
};

TEST_F(FlamegunTest, DamageCardsAddAShareOfTheEnemysCurrentHealth) {
    const HealthShareCase cases[] = {
        {"no card", 0, 200.0f, 4.0f},
        {"10 % of 200", 2, 200.0f, 24.0f},
        {"10 % of 50", 2, 50.0f, 9.0f},
        {"taken again, from the start", 1, 200.0f, 14.0f},
    };
    for (const HealthShareCase& share : cases) {
        SCOPED_TRACE(share.Name);
        TallyEnemy& enemy = AddEnemy<TallyEnemy>({0.0f, 0.0f, 2.0f}, share.Health);
        Take(UpgradeType::Damage, 5.0f, share.DamageCards);

        Burn();

        EXPECT_THAT(enemy.Damages, ElementsAre(FloatEq(share.Hit)));
        GetScene().Destroy(*enemy.Transform());
        Gun().ShootingState(false);
        StepFrames(1);
    }
}

TEST_F(FlamegunTest, TheShareOfCurrentHealthShrinksAsTheEnemyBurns) {
    Take(UpgradeType::Damage, 5.0f, 2);
    TallyEnemy& enemy = AddEnemy<TallyEnemy>({0.0f, 0.0f, 2.0f}, 200.0f);

    Burn();
    ASSERT_TRUE(Gun().Shot());

    // 200 − 24 = 176 left: 4 + 17.6.
    EXPECT_THAT(enemy.Damages, ElementsAre(FloatEq(24.0f), FloatEq(21.6f)));
}

TEST_F(FlamegunTest, SlowCardsSlowEveryScorchedEnemyForTwoSeconds) {
    TallyEnemy& plain = AddEnemy<TallyEnemy>({0.0f, 0.0f, 2.0f});
    Burn();
    EXPECT_THAT(plain.Slows, IsEmpty()) << "no slow without a card";

    Take(UpgradeType::Slow, 15.0f, 2);
    TallyEnemy& other = AddEnemy<TallyEnemy>({0.3f, 0.0f, 3.0f});
    ASSERT_TRUE(Gun().Shot());

    EXPECT_THAT(plain.Slows, ElementsAre(Pair(FloatEq(0.3f), FloatEq(2.0f))));
    EXPECT_THAT(other.Slows, ElementsAre(Pair(FloatEq(0.3f), FloatEq(2.0f))));
}

TEST_F(FlamegunTest, ABossTakesItsShareFromItsStartHealthAndIsNotSlowed) {
    // The boss's entry holds the unscaled start health of 500: 10 % of it is 50.
    Take(UpgradeType::Damage, 5.0f, 2);
    Take(UpgradeType::Slow, 15.0f, 2);
    BossEntry& boss = AddEnemy<BossEntry>({0.0f, 0.0f, 2.0f}, 500.0f);

    Burn();
    ASSERT_TRUE(Gun().Shot());

    EXPECT_THAT(boss.Damages, ElementsAre(FloatEq(54.0f), FloatEq(54.0f)));
    EXPECT_FLOAT_EQ(boss.HP(), 500.0f);
}

TEST_F(FlamegunTest, ThePlayerIsSparedDamageOnlyWhileTheFlameBurns) {
    Take(UpgradeType::Modify, 10.0f, 1);
    Take(UpgradeType::Modify, 10.0f, 2);
    EXPECT_FLOAT_EQ(Player().ReduceDamage(), 0.0f);

    Gun().ShootingState(true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Player().ReduceDamage(), 20.0f);

    // A reload puts the flame out.
    Data().Ammo = Data().AmmoMax - 1;
    ASSERT_TRUE(Gun().Shot());
    StepFrames(1);
    EXPECT_FALSE(Flame().ActiveSelf());
    EXPECT_FLOAT_EQ(Player().ReduceDamage(), 0.0f);

    ASSERT_GT(StepUntil([&] { return !Gun().IsReloading(); }, 200), 0);
    Gun().ShootingState(true);
    StepFrames(1);
    ASSERT_FLOAT_EQ(Player().ReduceDamage(), 20.0f);
    // Switched away mid-burn, the gun takes its reduction with it.
    GetScene().Destroy(Gun().Owner());
    StepFrames(1);
    EXPECT_FLOAT_EQ(Player().ReduceDamage(), 0.0f);
}

struct FireRateCase {
    UpgradeVariant Variant;
    UpgradeType Type;
    float FireRate;
    int AmmoMax;
};

TEST_F(FlamegunTest, ItsFireRateCardAndTheGenericCardsScaleTheDefaults) {
    // Cards of 25 % taken twice.
    const FireRateCase cases[] = {
        {UpgradeVariant::Flamegun, UpgradeType::Firerate, 720.0f, 60},
        {UpgradeVariant::Gun, UpgradeType::Firerate, 720.0f, 60},
        {UpgradeVariant::Gun, UpgradeType::Ammo, 480.0f, 90},
        // Its own variant has no magazine card, and another gun's cards change nothing.
        {UpgradeVariant::Flamegun, UpgradeType::Ammo, 480.0f, 60},
        {UpgradeVariant::Rocketgun, UpgradeType::Firerate, 480.0f, 60},
    };
    for (const FireRateCase& upgrade : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(upgrade.Variant) << "/" << static_cast<int>(upgrade.Type));
        Take(upgrade.Type, 25.0f, 2, upgrade.Variant);
        EXPECT_FLOAT_EQ(Data().FireRate, upgrade.FireRate);
        EXPECT_EQ(Data().AmmoMax, upgrade.AmmoMax);
        Take(upgrade.Type, 25.0f, 0, upgrade.Variant);
    }
}

} // namespace
} // namespace roomfall
