/*
 * Checks the steps that turn a hit into damage, without a scene: the critical roll, the critical
 * multiplier, and the adjustment for the enemy's class when there is no player.
 */
#include "enemies/DamageRoll.h"

#include "platform/random/Random.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

// Seeded runs replay only while every hit draws exactly one number, the one it is rolled on.
TEST(DamageRollTest, ARollDrawsOneNumberAndIsCriticalOnIt) {
    constexpr float chance = 50.0f;
    Random rolled(7);
    // Both generators start from the same seed and so give the same sequence; this one supplies
    // the number the roll should have used.
    Random drawn(7);
    for (int hit = 0; hit < 200; ++hit) {
        const bool critical = DamageRoll::RollCritical(rolled, chance);
        EXPECT_EQ(critical, DamageRoll::IsCritical(chance, drawn.Range(1, 100))) << hit;
    }
    // Equal draws here show that both generators have advanced equally far; over so wide a range,
    // a match by luck is very unlikely.
    EXPECT_EQ(rolled.Range(0, 1 << 30), drawn.Range(0, 1 << 30));
}

struct DealtCase {
    float Damage;
    bool Critical;
    float Scale;
    float Dealt;
};

TEST(DamageRollTest, OnlyACriticalHitIsMultipliedByTheScale) {
    const DealtCase cases[] = {{10.0f, false, 2.0f, 10.0f},
                               {10.0f, true, 2.0f, 20.0f},
                               {10.0f, true, 2.5f, 25.0f},
                               {10.0f, false, 2.5f, 10.0f}};
    for (const DealtCase& hit : cases) {
        EXPECT_FLOAT_EQ(DamageRoll::Dealt(hit.Damage, hit.Critical, hit.Scale), hit.Dealt)
            << hit.Damage << " " << hit.Critical << " " << hit.Scale;
    }
}

TEST(DamageRollTest, WithoutAPlayerAHitKeepsItsDamageWhateverTheKind) {
    for (EnemyClassType kind : {EnemyClassType::Default, EnemyClassType::Boss}) {
        EXPECT_FLOAT_EQ(DamageRoll::AgainstKind(12.0f, nullptr, kind), 12.0f);
    }
}

} // namespace
} // namespace roomfall
