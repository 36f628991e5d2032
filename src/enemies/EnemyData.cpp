/*
 * Ties the fields of an enemy record to the names under which content supplies them.
 */
#include "enemies/EnemyData.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

// The content rules report their issues at "/Prefab" and "/BulletPrefab", so renaming either of
// those fields here means changing the pointers there too. Type and ProjectileType also pass a
// table of names, which lets a record give them as words.
void EnemyData::Describe(TypeBuilder& type) {
    type.Field("AvailableAfterLevel", &EnemyData::AvailableAfterLevel)
        .Field("AvailableAfterRank", &EnemyData::AvailableAfterRank)
        .Field("ChanceSpawnScaleForLevel", &EnemyData::ChanceSpawnScaleForLevel)
        .Field("WaveMin", &EnemyData::WaveMin)
        .Field("HP", &EnemyData::HP)
        .Field("Type", &EnemyData::Type, EnemyTypeNames())
        .Field("ProjectileType", &EnemyData::ProjectileType, ProjectileTypeNames())
        .Field("Prefab", &EnemyData::Prefab)
        .Field("BulletPrefab", &EnemyData::BulletPrefab)
        .Field("ImpactPrefab", &EnemyData::ImpactPrefab)
        .Field("MoveSpeed", &EnemyData::MoveSpeed)
        .Field("AttackRange", &EnemyData::AttackRange)
        .Field("AttackSpeed", &EnemyData::AttackSpeed)
        .Field("AttackDelay", &EnemyData::AttackDelay)
        .Field("Damage", &EnemyData::Damage)
        .Field("Drop", &EnemyData::Drop);
}

} // namespace roomfall
