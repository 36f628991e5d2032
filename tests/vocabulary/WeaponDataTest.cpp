/*
 * Checks the weapon values that depend on the gun's level, which is read from the store under a
 * key ending in the gun's ID. Each case gets a fresh in-memory store, so no level carries over.
 */
#include "vocabulary/WeaponData.h"

#include "platform/store/SqliteSettingsStore.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

struct LevelledCase {
    int Level;
    float Damage;
    float FireRate;
    float Range;
};

TEST(WeaponDataTest, LevelledValuesGrowWithTheGunsLevelInTheStore) {
    WeaponData gun;
    gun.ID = 3;
    gun.Damage = 10.0f;
    gun.FireRate = 100.0f;
    gun.Range = 5.0f;
    gun.RangeScaleForXP = 0.1f;
    // Level 0 stands for a missing key: the raw values.
    const LevelledCase cases[] = {{0, 10.0f, 100.0f, 5.0f}, {3, 16.0f, 160.0f, 6.5f}};
    // At level 3 the range is 5 * (1 + 3 * 0.1) = 6.5, while damage and fire rate gain a fifth of
    // their raw value a level, 10 * 1.6 = 16.
    for (const LevelledCase& levelled : cases) {
        SCOPED_TRACE(levelled.Level);
        auto store = SqliteSettingsStore::InMemory();
        if (levelled.Level > 0) {
            store->SetInt("player_weapon_level_3", levelled.Level);
        }
        // Another gun's level, which must not affect gun 3.
        store->SetInt("player_weapon_level_0", 7);
        EXPECT_FLOAT_EQ(gun.GetModifedDamage(*store), levelled.Damage);
        EXPECT_FLOAT_EQ(gun.GetModifedFireRate(*store), levelled.FireRate);
        EXPECT_FLOAT_EQ(gun.GetModifedRange(*store), levelled.Range);
    }
}

struct CostCase {
    int CostUpgarde;
    float CostScaleForLvL;
    int Level;
    int Cost;
};

TEST(WeaponDataTest, TheUpgradeCostRoundsHalvesToEven) {
    // The scale is raised to the level: 30 * 1.5 * 1.5 = 67.5. Level 0 leaves the cost at 30, and
    // a scale below 1 lowers it, 30 * 0.2 = 6.
    const CostCase cases[] = {
        // 67.5 rounds up to 68, 42.5 down to 42.
        {30, 1.5f, 2, 68},
        {17, 2.5f, 1, 42},
        {30, 0.2f, 0, 30},
        {30, 0.2f, 1, 6},
    };
    for (const CostCase& cost : cases) {
        SCOPED_TRACE(testing::Message()
                     << cost.CostUpgarde << " " << cost.CostScaleForLvL << " " << cost.Level);
        WeaponData gun;
        gun.CostUpgarde = cost.CostUpgarde;
        gun.CostScaleForLvL = cost.CostScaleForLvL;
        auto store = SqliteSettingsStore::InMemory();
        // The gun keeps its default ID here, hence the key ending in 0.
        store->SetInt("player_weapon_level_0", cost.Level);
        EXPECT_EQ(gun.GetModifedCostUpgrade(*store), cost.Cost);
    }
}

} // namespace
} // namespace roomfall
