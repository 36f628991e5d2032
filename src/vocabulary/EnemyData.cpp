/*
 * Registers the fields of an enemy record under the names content uses, with ranges for many of
 * the numbers and name lists for the two enumerations.
 */
#include "vocabulary/EnemyData.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

// Only Prefab is required: the shot and impact models may stay empty, as for an enemy whose
// ProjectileType is None. The name lists follow the order of the enumerations' values, so a new
// enumerator needs its name at the same place in its list.
void EnemyData::Describe(TypeBuilder& type) {
    type.Field("AvailableAfterLevel", &EnemyData::AvailableAfterLevel)
        .Within(0, 1000)
        .Field("AvailableAfterRank", &EnemyData::AvailableAfterRank)
        .Within(0, 100)
        .Field("ChanceSpawnScaleForLevel", &EnemyData::ChanceSpawnScaleForLevel)
        .Field("WaveMin", &EnemyData::WaveMin)
        .Within(0, 1000)
        .Field("HP", &EnemyData::HP)
        .Within(0, 10000000.0)
        .Field("Type", &EnemyData::Type, EnemyTypeNames())
        .Field("ProjectileType", &EnemyData::ProjectileType, ProjectileTypeNames())
        .Field("Prefab", &EnemyData::Prefab)
        .Required()
        .Field("BulletPrefab", &EnemyData::BulletPrefab)
        .Field("ImpactPrefab", &EnemyData::ImpactPrefab)
        .Field("MoveSpeed", &EnemyData::MoveSpeed)
        .Within(0, 100)
        .Field("AttackRange", &EnemyData::AttackRange)
        .Within(0, 100)
        .Field("AttackSpeed", &EnemyData::AttackSpeed)
        .Within(0, 60)
        .Field("AttackDelay", &EnemyData::AttackDelay)
        .Within(0, 60)
        .Field("Damage", &EnemyData::Damage)
        .Within(0, 1000000.0)
        .Field("Drop", &EnemyData::Drop);
}

} // namespace roomfall
