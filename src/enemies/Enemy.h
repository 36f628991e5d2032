#pragma once

#include "enemies/Bot.h"
#include "platform/time/Routine.h"
#include "vocabulary/PickableDrop.h"
#include "vocabulary/SceneContract.h"

namespace roomfall {

class EnemyController;
class PlayerController;
class LevelRoom;

// The concrete enemy: it takes the player's hits with the player's bonus against its class and
// shows each as a floating number, turns its own blows, shots and blasts into damage to the
// player, and when it dies drops its pickups, plays its death effect and leaves play (its body
// inactive on layer 0 and its collider disabled, which tells its controller to drop it). Bosses
// stand in the registry as a subclass.
class Enemy : public Bot {
public:
    // Extra drop rolls per room rank above 2.
    static constexpr float BoostRankReward = PickableDrop::DefaultBoost;
    static constexpr float DeathEffectSeconds = 2.0f;

    // A regular enemy of the record's kind on the body, registered by its creator with
    // `controller`; the rank of the controller's room scales its drops.
    Enemy(EnemyController& controller, const EnemyData& data, GameObject& transform,
          std::uint32_t enemyMask = Layers::PlayerMask);
    // A boss's entry: it shows its numbers through the enemy controller of the room it stands in
    // (see EnemyController::Find).
    Enemy(GameObject& transform, float hp);

    // True when this hit killed the enemy. A dead enemy takes nothing and shows nothing.
    bool GetDamage(float dmg, bool isCrit) override;
    void AttackResult(glm::vec3 impactPosition, GameObject& t) override;
    void AttackResult(glm::vec3 impactPosition, GameObject& t, float damage) override;
    void Dead() override;
    // Scales the chance of every drop roll, as the summoner boss does for the enemies it calls.
    void DescreaseDropChanceMormalized(float value) { _decreaseDropChanceNormalized = value; }

    roomfall::EnemyClassType EnemyClassType() const { return _enemyClassType; }

protected:
    Behaviour* RoutineHost() const override;
    EnemyShotPools* ShotPools() const override;

    roomfall::EnemyClassType _enemyClassType = roomfall::EnemyClassType::Default;

private:
    void HurtPlayer(GameObject& target, float damage);
    void RollDrops(glm::vec3 position);
    // Hides the death effect `time` seconds after the death.
    static Routine DeactivateFX(Behaviour& host, Ref<GameObject> body, Ref<GameObject> fx, float time);

    Ref<LevelRoom> _room;
    Ref<EnemyController> _controller;
    Ref<PlayerController> _playerController;
    float _boostRankReward = BoostRankReward;
    float _decreaseDropChanceNormalized = 1.0f;
};

} // namespace roomfall
