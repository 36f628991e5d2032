/*
 * Runs a boss that fights by calling in other enemies on a repeating timer. ActivateBoss sets up
 * the bar and the timed call; each Spawn empties the bar, draws a kind the room's rank allows,
 * places it at a random spawn point and hands it to the enemy controller. OnTick fills the bar and
 * turns the rotor between calls. All three work from `_spawnInterval`, which BoostPerRank
 * shortens.
 */
#include "enemies/BossSummoner.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/math/Yaw.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/RankGrowth.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>

namespace roomfall {

// Spawn is registered by name because InvokeRepeating and CancelInvoke refer to it by that string;
// the spellings must match.
void BossSummoner::Describe(TypeBuilder& type) {
    BossController::Describe(type);
    type.Field("_spawnInterval", &BossSummoner::_spawnInterval)
        .Field("_spawnIntervalMin", &BossSummoner::_spawnIntervalMin)
        .Field("_scalePerRankInterval", &BossSummoner::_scalePerRankInterval)
        .Field("_spawnPoints", &BossSummoner::_spawnPoints)
        .Field("_enemyList", &BossSummoner::_enemyList)
        .Method("Spawn", &BossSummoner::Spawn)
        .TimedCall("Spawn");
}

// The rank counts from 0 here: a kind with AvailableAfterRank 2 can first be called in a room of
// rank 3.
bool BossSummoner::CanSummon(const EnemyData& kind, int rankAboveFirst) {
    return kind.Prefab && kind.AvailableAfterRank <= rankAboveFirst;
}

void BossSummoner::OnStart() {
    BossController::OnStart();
    if (_isActive) {
        InvokeRepeating("Spawn", _spawnInterval, _spawnInterval);
    }
}

void BossSummoner::BoostPerRank() {
    BossController::BoostPerRank();
    // Overwrites the authored interval, so SpawnIntervalAtRank gives its intended answer only
    // before this runs.
    _spawnInterval = SpawnIntervalAtRank(_roomData->Rank);
}

// With the defaults a step takes 0.075 s off 1.5 s: ten steps leave 0.75 s, and twenty would leave
// 0, so the floor of 0.05 s applies.
float BossSummoner::SpawnIntervalAtRank(int rank) const {
    // Each rank takes the same share of the interval as authored.
    return std::max(RankGrowth(rank).Stepped(_spawnInterval, -(_spawnInterval * _scalePerRankInterval)),
                    _spawnIntervalMin);
}

void BossSummoner::ActivateBoss(const roomfall::RoomData& data) {
    BossController::ActivateBoss(data);
    if (Slider* bar = _progressBar.Get()) {
        // The bar is measured in seconds, which lets OnTick add the frame time unscaled.
        bar->SetMaxValue(_spawnInterval);
        bar->SetValue(0.0f);
    }
    if (EnemyController* controller = _enemyController.Get()) {
        controller->StartSpawn();
    }
    InvokeRepeating("Spawn", _spawnInterval, _spawnInterval);
}

const EnemyData* BossSummoner::DrawKind(int rankAboveFirst) {
    // The draw repeats until it finds a kind the rank allows; content checks reject a list with
    // none, and here such a list simply calls no one.
    const bool canDraw = std::any_of(_enemyList.begin(), _enemyList.end(), [&](const EnemyData* kind) {
        return kind && CanSummon(*kind, rankAboveFirst);
    });
    if (!canDraw) {
        return nullptr;
    }
    Random& random = GetScene().Services().Rng;
    const int count = static_cast<int>(_enemyList.size());
    const EnemyData* kind = nullptr;
    // Null entries and kinds not yet allowed are drawn again, so the allowed entries stay equally
    // likely; a kind listed twice comes up twice as often. Without the check above, this loop
    // could run forever.
    while (!kind || !CanSummon(*kind, rankAboveFirst)) {
        kind = _enemyList[static_cast<std::size_t>(random.Range(0, count))];
    }
    return kind;
}

void BossSummoner::Spawn() {
    if (!_isActive) {
        CancelInvoke("Spawn");
        return;
    }
    if (Slider* bar = _progressBar.Get()) {
        // Emptied before the checks below, so the bar keeps its rhythm even when no enemy can be
        // called.
        bar->SetValue(0.0f);
    }
    EnemyController* controller = _enemyController.Get();
    const GameObject* points = _spawnPoints.Get();
    const EnemyData* kind = DrawKind(_roomData->Rank - 1);
    if (!controller || !kind || !points || points->ChildCount() == 0) {
        return;
    }
    Random& random = GetScene().Services().Rng;
    GameObject& body = GetScene().Instantiate(*kind->Prefab);
    const int point = random.Range(0, static_cast<int>(points->ChildCount()));
    body.GetTransform().SetPosition(points->Child(static_cast<std::size_t>(point)).GetTransform().Position());
    body.SetActive(true);
    auto enemy = std::make_shared<Enemy>(*controller, *kind, body, Layers::PlayerMask);
    enemy->DescreaseDropChanceMormalized(DropChanceFactor);
    Transform& placement = body.GetTransform();
    // Adds a random whole-degree turn to the rotation the body already has.
    placement.SetRotation(placement.Rotation() * YawRotation(static_cast<float>(random.Range(0, 360))));
    controller->AddEnemy(std::move(enemy));
}

void BossSummoner::OnTick() {
    if (!_isActive) {
        return;
    }
    const float delta = GetScene().GetTime().DeltaTime();
    if (Slider* bar = _progressBar.Get()) {
        bar->SetValue(bar->Value() + delta);
    }
    if (GameObject* rotor = _rotorMain.Get()) {
        Transform& turning = rotor->GetTransform();
        // At 1.5 s the rotor turns about 33 degrees a second, at 0.75 s about 67, which makes 50
        // degrees per interval either way.
        const float degrees = RotorDegreesPerInterval / _spawnInterval * delta;
        turning.SetLocalRotation(turning.LocalRotation() * YawRotation(degrees));
    }
}

} // namespace roomfall
