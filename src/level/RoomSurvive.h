#pragma once

#include "level/RoomController.h"
#include "platform/scene/Ref.h"

#include <deque>
#include <memory>
#include <vector>

namespace roomfall {

class Enemy;
class EnemyData;
class GameObject;
class PlayerController;
class Slider;
class TypeBuilder;

// The room in which the player holds out against a stream of enemies. When the room is built it
// queues enemies, inactive, until their summed health reaches the room's health budget, which
// grows with the room's rank. When the player walks in, the queue is released one enemy at a
// time, at an interval that shortens with the rank (down to a floor), each near a random spawn
// point. A progress bar on the HUD fills with the health of every enemy killed. The room is done
// when its enemy controller's registry empties, that is, when every queued enemy has been
// released and killed.
//
// The bar goes when the player first comes within 1 unit of the exit door, even while enemies
// remain (kills still finish the room), or else with the room.
class RoomSurvive : public RoomController {
public:
    static void Describe(TypeBuilder& type);

    // Prepares the room's enemy controller, puts a copy of the bar on the HUD, scales budget and
    // interval by the rank and fills the queue.
    void Init(const roomfall::RoomData& data) override;
    // Starts the releases, shows the bar and lets the enemies walk.
    void Activate() override;
    // Releases the oldest queued enemy; stops releasing when the queue is empty.
    void Spawn();

    // Whether a kind can spend the budget of a room `rankAboveFirst` ranks above rank 1: it is
    // available there and has health to count.
    static bool CanQueue(const EnemyData& kind, int rankAboveFirst);
    // Within this distance of the exit door the player has reached it.
    static constexpr float DoorReachDistance = 1.0f;
    // The most enemies a room may queue at any rank; content whose budget would queue more is a
    // fault.
    static constexpr double MaxQueuedEnemies = 20000.0;

    // The seconds between releases and the health budget of a room built at `rank`, from the
    // values content gives it.
    float SpawnIntervalAtRank(int rank) const;
    float HealthBudgetAtRank(int rank) const;

    const std::vector<const EnemyData*>& EnemyDatas() const { return _enemyDatas; }
    // Seconds between two releases, as scaled by Init.
    float SpawnInterval() const { return _spawnInterval; }
    std::size_t QueuedCount() const { return _enemies.size(); }
    // Released enemies whose death the bar has not yet counted.
    std::size_t InGameCount() const { return _enemiesInGame.size(); }
    // The bar's copy on the HUD; nullptr before Init or once it has gone.
    Slider* ProgressBar() const;

protected:
    void OnStart() override;
    // Counts the enemies that died since the last frame into the bar, and removes the bar once
    // the player has reached the exit door.
    void OnTick() override;
    // The bar lives on the HUD, outside the room; it goes with the room.
    void OnDestroy() override;

private:
    void FillQueue(int rankAboveFirst);
    void QueueEnemy(const EnemyData& kind);

    Ref<Slider> _progressBar;
    float _totalHealth = 3000.0f;
    float _spawnInterval = 0.7f;
    float _spawnIntervalMin = 0.05f;
    float _scalePerRankHealth = 0.1f;
    float _scalePerRankInterval = 0.05f;
    std::vector<const EnemyData*> _enemyDatas;
    Ref<GameObject> _spawnPoints;
    Ref<PlayerController> _player;
    bool _isDone = false;
    // The queue, oldest first, and the released enemies not yet counted as killed.
    std::deque<std::shared_ptr<Enemy>> _enemies;
    std::vector<std::shared_ptr<Enemy>> _enemiesInGame;
};

} // namespace roomfall
