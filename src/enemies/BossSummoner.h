#pragma once

#include "enemies/BossController.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class EnemyData;
class GameObject;
class TypeBuilder;

// The boss that fights through others: every `_spawnInterval` seconds of the fight it calls one
// regular enemy, of a kind drawn from its list among those available at the room's rank, onto a
// random one of its spawn points (the children of `_spawnPoints`). The interval shortens with the
// rank, down to a floor. The second bar under its health bar fills over each interval and its
// rotor turns the faster the shorter the interval. Summoned enemies drop a tenth as often as
// their kind does, and fight on after the summoner has died.
class BossSummoner : public BossController {
public:
    static constexpr float DropChanceFactor = 0.1f;
    // Degrees the rotor turns per interval.
    static constexpr float RotorDegreesPerInterval = 50.0f;

    static void Describe(TypeBuilder& type);

    // Whether the summoner can call a kind in a room `rankAboveFirst` ranks above rank 1.
    static bool CanSummon(const EnemyData& kind, int rankAboveFirst);

    void ActivateBoss(const roomfall::RoomData& data) override;
    // Calls one enemy; once the boss is dead, only stops the calls.
    void Spawn();

    float SpawnInterval() const { return _spawnInterval; }
    // The seconds between calls in a room built at `rank`, from the values content gives the boss.
    float SpawnIntervalAtRank(int rank) const;
    const std::vector<const EnemyData*>& EnemyList() const { return _enemyList; }

protected:
    void OnStart() override;
    void OnTick() override;
    void BoostPerRank() override;

private:
    const EnemyData* DrawKind(int rankAboveFirst);

    float _spawnInterval = 1.5f;
    float _spawnIntervalMin = 0.05f;
    float _scalePerRankInterval = 0.05f;
    Ref<GameObject> _spawnPoints;
    std::vector<const EnemyData*> _enemyList;
};

} // namespace roomfall
