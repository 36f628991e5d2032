/*
 * Carries an enemy from the hits it takes and deals through to its death. A hit lowers health and
 * is reported to the controller, and the one that empties it runs the death sequence: base death
 * with any blast, drops, detached effect, then the body switched off. Blows, shots and blast
 * shares that reach a target all end in one routine that hurts players only. The controller is
 * also the host of the timed routines, which therefore do not depend on the enemy's body staying
 * active.
 */
#include "enemies/Enemy.h"

#include "enemies/DamageRoll.h"
#include "enemies/EnemyController.h"
#include "enemies/PartNames.h"
#include "platform/graphics/HitFlash.h"
#include "platform/graphics/PopOut.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "progression/PickableController.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/FightSounds.h"
#include "vocabulary/LevelRoom.h"
#include "vocabulary/SceneContract.h"

namespace roomfall {

namespace {

constexpr float CriticalNumberScale = 1.5f;

PlayerController* ScenePlayer(const GameObject& object) {
    Scene* scene = object.GetScene();
    return scene ? scene->FindObjectOfType<PlayerController>() : nullptr;
}

} // namespace

Enemy::Enemy(EnemyController& controller, const EnemyData& data, GameObject& transform,
             std::uint32_t enemyMask)
    : Bot(controller, data, transform, enemyMask), _room(LevelRoom::Nearest(controller.Owner())),
      _controller(controller), _playerController(ScenePlayer(transform)) {
}

// Leaves the room unset, and the base sets no record, so blows without a stated damage do nothing
// and no drops are rolled.
Enemy::Enemy(GameObject& transform, float hp)
    : Bot(transform, hp), _controller(EnemyController::Find(transform)),
      _playerController(ScenePlayer(transform)) {
}

Behaviour* Enemy::RoutineHost() const {
    return _controller.Get();
}

EnemyShotPools* Enemy::ShotPools() const {
    EnemyController* controller = _controller.Get();
    return controller ? &controller->ShotPools() : nullptr;
}

bool Enemy::GetDamage(float dmg, bool isCrit) {
    // An exploded enemy may die with health to spare; it is no less dead.
    if (_hp <= 0.0f || _state == CharacterState::Death) {
        return false;
    }
    // From here on the raised damage is used for health, statistics and the number shown. With 30
    // health, a hit of 20 under a 50 percent bonus becomes 30 and kills.
    dmg = DamageRoll::AgainstKind(dmg, _playerController.Get(), _enemyClassType);
    _hp -= dmg;
    if (HitFlash* flash = _transform ? _transform->GetComponent<HitFlash>() : nullptr) {
        flash->Play();
    }
    if (EnemyController* controller = _controller.Get()) {
        controller->CountHit(_data, dmg);
        FightSounds::Play(controller->GetScene(), GameSound::EnemyHit);
        if (GameObject* body = _transform.Get()) {
            controller->ShowHit(*body, dmg, isCrit, CriticalNumberScale);
        }
    }
    // Runs after the hit is counted and shown, while the body is still active. Death is then
    // recorded in the state, so later hits return false and the kill is reported once.
    if (_hp <= 0.0f) {
        Dead();
        return true;
    }
    return false;
}

void Enemy::AttackResult(glm::vec3, GameObject& t) {
    if (_data) {
        HurtPlayer(t, _data->Damage);
    }
}

// The share arrives already divided among the objects the blast reached, so it is passed on as it
// is.
void Enemy::AttackResult(glm::vec3, GameObject& t, float damage) {
    HurtPlayer(t, damage);
}

void Enemy::HurtPlayer(GameObject& target, float damage) {
    if (!target.ActiveInHierarchy()) {
        return;
    }
    if (PlayerController* player = target.GetComponent<PlayerController>()) {
        FightSounds::Play(player->GetScene(), GameSound::EnemyBlow);
        player->GetDamage(damage, _data ? std::string_view(_data->RecordName()) : std::string_view());
        if (EnemyController* controller = _controller.Get()) {
            controller->CountDamageToPlayer(_data, damage);
        }
    }
}

void Enemy::Dead() {
    // Must come first: it sets the Death state, and an exploding enemy's blast is detached and
    // dealt while the body is still active.
    Bot::Dead();
    if (roomfall::Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    GameObject* body = _transform.Get();
    if (!body) {
        return;
    }
    RollDrops(body->GetTransform().Position());
    if (EnemyController* controller = _controller.Get()) {
        controller->CountKill(_data);
        if (GameObject* death = body->FindChild(PartNames::DeathEffect)) {
            GameObject& effect = *death;
            // Detached before the body is switched off below, since an inactive parent would hide
            // the effect too.
            effect.SetParent(nullptr);
            if (auto* pop = effect.GetComponent<PopOut>()) {
                pop->TakeLook(*body);
            }
            effect.SetActive(true);
            controller->StartRoutine(DeactivateFX(*controller, *body, effect, DeathEffectSeconds));
        }
    }
    body->SetActive(false);
    body->SetLayer(Layers::Default);
    if (NavigationAgent* agent = _agent.Get()) {
        agent->Stop();
    }
}

// Reads the scene through the body, so the caller must have checked that the body still exists.
void Enemy::RollDrops(glm::vec3 position) {
    Scene* scene = _transform->GetScene();
    PickableController* pickables = scene ? scene->FindObjectOfType<PickableController>() : nullptr;
    if (!_data || !pickables) {
        return;
    }
    const int rank = _room ? _room->Rank() : 1;
    Random& random = scene->Services().Rng;
    for (const PickableDrop& drop : _data->Drop) {
        const int rolls = PickableDrop::RollCount(_boostRankReward, rank, drop.Value);
        for (int roll = 0; roll < rolls; ++roll) {
            // Every roll is drawn separately, so one entry can yield several pickups. A chance of
            // 30 with a multiplier of 0.5 wins on draws below 15.
            if (random.Range(0.0f, 100.0f) < drop.Chance * _decreaseDropChanceNormalized) {
                pickables->AddResource(drop.Type, position, 1.0f, true);
            }
        }
    }
}

Routine Enemy::DeactivateFX(Behaviour& host, Ref<GameObject> body, Ref<GameObject> fx, float time) {
    const Time& clock = host.GetScene().GetTime();
    float elapsed = 0.0f;
    while (body || fx) {
        elapsed += clock.DeltaTime();
        co_await NextFrame{};
        // The effect is a loose object once detached from the body; it is removed when hidden,
        // and the routine ends with it.
        if (elapsed > time && fx) {
            fx->SetActive(false);
            host.GetScene().Destroy(*fx);
            co_return;
        }
    }
}

} // namespace roomfall
