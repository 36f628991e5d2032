/*
 * Turns a health budget into a queue of enemies and feeds them into play on a timer. Init builds
 * them all inactive in `_enemies`; after Activate the repeating Spawn moves them one by one to
 * `_enemiesInGame`, and OnTick drops the dead from there and adds their health to the bar. Init
 * must come before Activate, because a Spawn that finds the queue empty cancels its own timer.
 */
#include "level/RoomSurvive.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "level/DoorDefault.h"
#include "platform/math/Yaw.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/GameScreen.h"
#include "vocabulary/RankGrowth.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

void RoomSurvive::Describe(TypeBuilder& type) {
    RoomController::Describe(type);
    type.Field("_progressBar", &RoomSurvive::_progressBar)
        .Field("_totalHealth", &RoomSurvive::_totalHealth)
        .Field("_spawnInterval", &RoomSurvive::_spawnInterval)
        .Field("_spawnIntervalMin", &RoomSurvive::_spawnIntervalMin)
        .Field("_scalePerRankHealth", &RoomSurvive::_scalePerRankHealth)
        .Field("_scalePerRankInterval", &RoomSurvive::_scalePerRankInterval)
        .Field("_enemyDatas", &RoomSurvive::_enemyDatas)
        .Field("_spawnPoints", &RoomSurvive::_spawnPoints)
        .Method("Spawn", &RoomSurvive::Spawn)
        .TimedCall("Spawn")
        .Needs<EnemyController>();
}

void RoomSurvive::Init(const roomfall::RoomData& data) {
    RoomController::Init(data);
    _enemyController = Owner().GetComponent<EnemyController>();
    if (EnemyController* controller = _enemyController.Get()) {
        controller->Init();
    }
    const GameScreen* canvas = GetScene().FindObjectOfType<GameScreen>();
    if (const Slider* model = _progressBar.Get(); model && canvas) {
        GameObject& copy = GetScene().Instantiate(model->Owner(), &canvas->Owner());
        copy.SetActive(false);
        // From here on the field means the copy, so later changes touch the HUD's bar and not the
        // model.
        _progressBar = copy.GetComponent<Slider>();
        _progressBar->SetValue(0.0f);
    }
    const float interval = SpawnIntervalAtRank(Rank());
    const float budget = HealthBudgetAtRank(Rank());
    // The results replace the very fields the two formulas read, and FillQueue then spends the
    // budget down. SpawnIntervalAtRank and HealthBudgetAtRank therefore answer from the content's
    // values only before this point; a second Init would scale already scaled values.
    _spawnInterval = interval;
    _totalHealth = budget;
    FillQueue(Rank() - 1);
}

float RoomSurvive::SpawnIntervalAtRank(int rank) const {
    // The growth is negated so that the interval shrinks with the rank. With the default floor, a
    // scaled interval of 0.02 comes out as 0.05.
    return std::max(RankGrowth(rank).Scaled(_spawnInterval, -_scalePerRankInterval), _spawnIntervalMin);
}

float RoomSurvive::HealthBudgetAtRank(int rank) const {
    return RankGrowth(rank).Scaled(_totalHealth, _scalePerRankHealth);
}

bool RoomSurvive::CanQueue(const EnemyData& kind, int rankAboveFirst) {
    // The rank counts from zero here: a kind with AvailableAfterRank 2 first appears in a room of
    // rank 3. A kind without health is refused because subtracting it would never bring the budget
    // down.
    return rankAboveFirst >= kind.AvailableAfterRank && kind.HP > 0.0f;
}

void RoomSurvive::FillQueue(int rankAboveFirst) {
    // Without a kind that can spend the budget the draw below would never end; content checks
    // reject such a room, and here it simply stays empty.
    const bool canFill = std::any_of(_enemyDatas.begin(), _enemyDatas.end(), [&](const EnemyData* kind) {
        return kind && kind->Prefab && CanQueue(*kind, rankAboveFirst);
    });
    if (!canFill || !_enemyController) {
        return;
    }
    Random& random = GetScene().Services().Rng;
    const int kindCount = static_cast<int>(_enemyDatas.size());
    // The last enemy may overspend: a budget of 100 with only 40 HP kinds queues three enemies and
    // ends at -20.
    while (_totalHealth > 0.0f) {
        const EnemyData* kind = _enemyDatas[static_cast<std::size_t>(random.Range(0, kindCount))];
        // Redrawing keeps the choice uniform over the usable entries, so a kind listed twice comes
        // up twice as often.
        while (!kind || !kind->Prefab || !CanQueue(*kind, rankAboveFirst)) {
            kind = _enemyDatas[static_cast<std::size_t>(random.Range(0, kindCount))];
        }
        _totalHealth -= kind->HP;
        QueueEnemy(*kind);
    }
}

void RoomSurvive::QueueEnemy(const EnemyData& kind) {
    if (Slider* bar = _progressBar.Get()) {
        // The maximum grows by each queued enemy's health, on top of what the model bar came with,
        // to make room for what OnTick adds per kill.
        bar->SetMaxValue(bar->MaxValue() + kind.HP);
    }
    GameObject& body = GetScene().Instantiate(*kind.Prefab);
    body.SetActive(false);
    auto enemy = std::make_shared<Enemy>(*_enemyController, kind, body, Layers::PlayerMask);
    Random& random = GetScene().Services().Rng;
    Transform& placement = body.GetTransform();
    placement.SetRotation(placement.Rotation() * YawRotation(static_cast<float>(random.Range(0, 360))));
    // The controller and the queue share ownership of the enemy. The controller is served first,
    // since the next line moves the pointer away.
    _enemyController->AddEnemy(enemy);
    _enemies.push_back(std::move(enemy));
}

void RoomSurvive::Activate() {
    // Delay and period are the same, so the first enemy appears one full interval after the player
    // walks in.
    InvokeRepeating("Spawn", _spawnInterval, _spawnInterval);
    if (Slider* bar = _progressBar.Get()) {
        bar->Owner().SetSiblingIndex(0);
        bar->Owner().SetActive(true);
    }
    if (EnemyController* controller = _enemyController.Get()) {
        controller->StartSpawn();
    }
}

void RoomSurvive::Spawn() {
    // A room whose budget bought nothing has nothing to release.
    if (_enemies.empty()) {
        CancelInvoke("Spawn");
        return;
    }
    std::shared_ptr<Enemy> enemy = std::move(_enemies.front());
    // The move left an empty pointer at the front, so it has to go before anything else reads the
    // queue.
    _enemies.pop_front();
    const GameObject* points = _spawnPoints.Get();
    GameObject* body = enemy->Transform();
    // Without spawn points the enemy simply appears where its body already stands.
    if (points && points->ChildCount() > 0 && body) {
        Random& random = GetScene().Services().Rng;
        const int point = random.Range(0, static_cast<int>(points->ChildCount()));
        glm::vec3 position = points->Child(static_cast<std::size_t>(point)).GetTransform().Position();
        // A spread of half a unit each way on the ground keeps enemies released at one point from
        // stacking exactly. A point at x 4, z 2 gives x from 3.5 to 4.5 and z from 1.5 to 2.5; the
        // height is kept.
        position.x += random.Range(-0.5f, 0.5f);
        position.z += random.Range(-0.5f, 0.5f);
        body->GetTransform().SetPosition(position);
    }
    if (body) {
        body->SetActive(true);
    }
    _enemiesInGame.push_back(std::move(enemy));
    if (_enemies.empty()) {
        CancelInvoke("Spawn");
    }
}

Slider* RoomSurvive::ProgressBar() const {
    return _progressBar.Get();
}

void RoomSurvive::OnStart() {
    _player = GetScene().FindObjectOfType<PlayerController>(true);
}

void RoomSurvive::OnTick() {
    // A dying enemy leaves play on the default layer.
    auto killed = [](const std::shared_ptr<Enemy>& enemy) {
        const GameObject* body = enemy->Transform();
        return !body || body->Layer() == Layers::Default;
    };
    // Counting comes before the erase and uses the same test, so a dead enemy is added to the bar
    // once and then forgotten. A body that no longer exists counts as killed too.
    for (const auto& enemy : _enemiesInGame) {
        if (Slider* bar = _progressBar.Get(); bar && killed(enemy)) {
            bar->SetValue(bar->Value() + enemy->MaxHP());
        }
    }
    std::erase_if(_enemiesInGame, killed);
    const DoorDefault* door = _lockDoor.Get();
    // In this method `_isDone` concerns only the bar: once set it ends the door check, while the
    // counting above still runs each frame.
    if (_isDone || !door || !_player) {
        return;
    }
    const glm::vec3 player = _player->Owner().GetTransform().Position();
    if (glm::distance(door->Owner().GetTransform().Position(), player) < DoorReachDistance) {
        _isDone = true;
        if (Slider* bar = _progressBar.Get()) {
            GetScene().Destroy(bar->Owner());
        }
    }
}

void RoomSurvive::OnDestroy() {
    // OnTick may have removed the bar already; the reference is then empty and nothing is
    // destroyed twice.
    if (GameObject* bar = _progressBar ? &_progressBar->Owner() : nullptr) {
        GetScene().Destroy(*bar);
    }
}

} // namespace roomfall
