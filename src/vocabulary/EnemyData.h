#pragma once

#include "platform/content/Record.h"
#include "platform/content/TemplateRef.h"
#include "vocabulary/EnemyEnums.h"
#include "vocabulary/PickableDrop.h"

#include <vector>

namespace roomfall {

class TypeBuilder;

// An enemy kind: health, attack, speed, body and shot models, drops, and the room rank from
// which it may appear. Read-only while the game runs.
class EnemyData : public Record {
public:
    static void Describe(TypeBuilder& type);

    int AvailableAfterLevel = 0;
    int AvailableAfterRank = 0;
    float ChanceSpawnScaleForLevel = 1.0f;
    float WaveMin = 0.0f;
    float HP = 0.0f;
    EnemyType Type = EnemyType::Melee;
    roomfall::ProjectileType ProjectileType = roomfall::ProjectileType::None;
    TemplateRef Prefab;
    TemplateRef BulletPrefab;
    TemplateRef ImpactPrefab;
    float MoveSpeed = 1.5f;
    float AttackRange = 1.0f;
    float AttackSpeed = 0.5f;
    float AttackDelay = 0.4f;
    float Damage = 10.0f;
    std::vector<PickableDrop> Drop;
};

} // namespace roomfall
