/*
 * Fills a room with a fixed list of enemies as soon as it starts, using the enemy controller on
 * the same object. The controller is prepared first, then each body is created, placed and
 * registered, and only then is the fight started.
 */
#include "enemies/EnemySpawner.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "vocabulary/EnemyData.h"

#include <memory>

namespace roomfall {

void EnemySpawner::Describe(TypeBuilder& type) {
    type.Field("_enemyDatas", &EnemySpawner::_enemyDatas).Field("_spawnPoints", &EnemySpawner::_spawnPoints);
}

void EnemySpawner::OnStart() {
    auto* controller = Owner().GetComponent<EnemyController>();
    const GameObject* points = _spawnPoints.Get();
    // Leaving here also guards the modulo below, which would divide by zero without spawn points.
    if (!controller || !points || points->ChildCount() == 0) {
        return;
    }
    controller->Init();
    for (std::size_t index = 0; index < _enemyDatas.size(); ++index) {
        const EnemyData& data = *_enemyDatas[index];
        if (!data.Prefab) {
            continue;
        }
        // Points are reused in turn: five records on three points stand at 0, 1, 2, 0 and 1. A
        // record skipped for lack of a prefab still uses up its turn.
        const Transform& point = points->Child(index % points->ChildCount()).GetTransform();
        GameObject& body = GetScene().Instantiate(*data.Prefab);
        body.GetTransform().SetPositionAndRotation(point.Position(), point.Rotation());
        controller->AddEnemy(std::make_shared<Enemy>(*controller, data, body));
    }
    controller->StartSpawn();
}

} // namespace roomfall
