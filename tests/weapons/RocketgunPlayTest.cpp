/*
 * Plays the Rocketgun through the whole player loop: the player aims and fires by itself, and the
 * tests only step frames and watch. Start builds the arena, the enemy and the gun, Take applies
 * cards, and StepUntil then waits for hits or for rockets to appear and land. What the enemy
 * recorded in Hits is compared with the expected damage, critical flag and number of rockets.
 */
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/Rocketgun.h"

#include <gmock/gmock.h>
#include <memory>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

class TallyEnemy : public Enemy {
public:
    using Enemy::Enemy;
    bool GetDamage(float dmg, bool isCrit) override {
        Hits.push_back({dmg, isCrit});
        return Enemy::GetDamage(dmg, isCrit);
    }
    struct Hit {
        float Damage;
        bool Critical;
    };
    std::vector<Hit> Hits;
};

// The player carrying the Rocketgun in the arena, firing by itself at an enemy 5 ahead.
class RocketgunPlayTest : public PlayerArenaTest {
protected:
    void Start(float criticalChance) {
        // Stored before the arena starts, so that the chance is already in place when the player
        // and its gun come up.
        Store().SetFloat(CritChanceUpgradeKey, criticalChance);
        StartArena();
        Player().SwitchWeapon(6);
        EnemyController& room = GetScene().CreateObject("Room").AddComponent<EnemyController>();
        // The cast relies on AddEnemy giving back the enemy passed in. The large health keeps the
        // target alive through all the hits of a test.
        _enemy = &static_cast<TallyEnemy&>(
            room.AddEnemy(std::make_shared<TallyEnemy>(AddEnemy("Enemy", {0.0f, 0.0f, 5.0f}), 100000.0f)));
        _gun = GetScene().FindObjectOfType<Rocketgun>();
        ASSERT_NE(_gun, nullptr);
    }
    TallyEnemy& Target() { return *_enemy; }
    Rocketgun& Gun() { return *_gun; }
    void Take(UpgradeType type, float value) {
        UpgradeData card;
        card.Variant = UpgradeVariant::Rocketgun;
        card.Type = type;
        card.Value = value;
        Gun().Upgrade(card, 1);
    }
    std::size_t RocketsInFlight() {
        std::size_t flying = 0;
        for (const auto& root : GetScene().Roots()) {
            flying += root->Name() == "Rocket" && root->ActiveSelf() ? 1 : 0;
        }
        return flying;
    }

private:
    TallyEnemy* _enemy = nullptr;
    Rocketgun* _gun = nullptr;
};

struct CriticalCase {
    const char* Name;
    float CriticalChance;
    // A Damage card of this value taken once, or none at 0.
    float DamageCard;
    // The hit as a multiple of the record's damage.
    float Damage;
    bool Critical;
};

TEST_F(RocketgunPlayTest, CriticalHitsDealTheGunsOwnMultiple) {
    const CriticalCase cases[] = {
        {"plain", 0.0f, 0.0f, 1.0f, false},
        {"critical", 100.0f, 0.0f, 2.0f, true},
        {"critical after a card of 50", 100.0f, 50.0f, 2.5f, true},
        {"a card without a critical hit", 0.0f, 50.0f, 1.0f, false},
    };
    for (const CriticalCase& hit : cases) {
        SCOPED_TRACE(hit.Name);
        // Each case starts again, which replaces _enemy and _gun, so Target() has no hits from the
        // case before.
        Start(hit.CriticalChance);
        // The fixture's Gun() returns the Rocketgun and hides the base one, which gives the record
        // with the damage.
        const float damage = PlayerArenaTest::Gun().Damage;
        if (hit.DamageCard > 0.0f) {
            Take(UpgradeType::Damage, hit.DamageCard);
        }

        ASSERT_GT(StepUntil([&] { return !Target().Hits.empty(); }), 0);

        // A critical hit after a card of 50 deals 2 + 50 / 100 = 2.5 times the damage; without a
        // critical hit the card changes nothing.
        EXPECT_FLOAT_EQ(Target().Hits.front().Damage, hit.Damage * damage);
        EXPECT_EQ(Target().Hits.front().Critical, hit.Critical);
    }
}

TEST_F(RocketgunPlayTest, TheSecondRocketComesByItsChance) {
    for (const float chance : {0.0f, 100.0f}) {
        SCOPED_TRACE(chance);
        Start(0.0f);
        Take(UpgradeType::Chance, chance);

        // Five shots, each rocket landing before the next shot.
        std::vector<std::size_t> salvo;
        for (int shot = 0; shot < 5; ++shot) {
            // Stops at the first frame with a rocket up, so a second rocket counts only if it is
            // launched by then too.
            ASSERT_GT(StepUntil([&] { return RocketsInFlight() > 0; }), 0);
            salvo.push_back(RocketsInFlight());
            ASSERT_GT(StepUntil([&] { return RocketsInFlight() == 0; }), 0);
        }

        const std::size_t each = chance > 0.0f ? 2u : 1u;
        EXPECT_THAT(salvo, ElementsAre(each, each, each, each, each));
        // Each rocket hits the lone enemy once: 5 hits at chance 0 and 10 at 100, still one per
        // blast.
        EXPECT_EQ(Target().Hits.size(), 5 * each);
        EXPECT_EQ(Gun().MaxHitsPerBlast(), 1);
    }
}

} // namespace
} // namespace roomfall
