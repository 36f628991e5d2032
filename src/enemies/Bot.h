#pragma once


#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "vocabulary/EnemyEnums.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace roomfall {

class Animator;
class Behaviour;
class CubicBezierPath;
class EnemyController;
class EnemyData;
class EnemyShotPools;
class GameObject;
class NavigationAgent;
class PhysicsWorld;
class RigidBody;
class Scene;
class Time;

// The behaviour of one enemy: a plain object that drives the enemy's body in the scene, driven in
// turn by the enemy controller of its room, which lets it think every 0.1 s (Execute: pick the
// nearest target, turn toward it, decide to attack) and walk on every physics tick
// (FixedExecute). An attack is a cycle of AttackSpeed seconds in the Attack state; beside it runs
// the hit delay, after which a melee enemy strikes and a ranged one fires a straight bullet or an
// arcing shot; an exploding enemy dies and blasts instead. Slows lower the walking speed for a
// while.
//
// The body (a template copy) carries the collider whose enabled flag is the enemy's alive flag,
// optionally a navigation agent, a rigid body and an animator; its child 0 is the fire point of a
// ranged enemy, its third-last child the blast of an exploding one, its second-last child the slow
// effect and its last child the death effect. A melee enemy whose body has an audio source plays
// it with every blow it strikes.
//
// Attacks, shots and slows are stepped routines of the behaviour RoutineHost names (the enemy
// controller). Each holds the enemy by shared ownership, so a shot in flight lives on after its
// shooter has died and been dropped from the controller's registry. Enemies are therefore always
// made with std::make_shared.
class Bot : public std::enable_shared_from_this<Bot> {
public:
    static constexpr float SearchRange = 1000.0f;
    static constexpr float MeleeHeightLimit = 2.5f;
    static constexpr float RangeHeightLimit = 20.0f;
    static constexpr float FacingLimit = 0.9f;
    static constexpr float TurnFactor = 0.7f;
    static constexpr float MeleeReachExtra = 0.2f;
    static constexpr float MaxSlow = 0.95f;
    static constexpr float BulletSpeed = 20.0f;
    static constexpr float BulletRadius = 0.2f;
    static constexpr float BulletReach = 40.0f;
    static constexpr std::size_t ArcPointCount = 30;
    static constexpr float ArcHeight = 15.0f;
    static constexpr float ArcSpeed = 7.5f;
    static constexpr float MarkerOutlineScale = 3.1f;
    static constexpr float MarkerFinalScale = 4.0f;
    static constexpr float BlastRadiusFactor = 1.2f;
    // One-shot sounds and impact effects are put away this long after they start.
    static constexpr float EffectLifetime = 2.0f;

    // A boss's entry: health only, no record, so it neither thinks nor walks.
    Bot(GameObject& transform, float hp);
    // A regular enemy of the record's kind on the given body, looking for targets on `enemyMask`.
    // The controller is the enemy's (Enemy keeps it); the body is expected to be a copy of the
    // record's Prefab.
    Bot(EnemyController& controller, const EnemyData& data, GameObject& transform, std::uint32_t enemyMask);
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;
    virtual ~Bot();

    // True when the hit killed the enemy. The base takes nothing.
    virtual bool GetDamage(float dmg, bool isCrit);
    // Slows the walk to (1 − modifier) of MoveSpeed, modifier capped at 0.95, for `duration`
    // seconds of scaled time. A slow arriving during another never makes the slow last longer.
    virtual void GetSlow(float modifier, float duration);
    // A blast reached `t` with its share of the damage. The base does nothing.
    virtual void AttackResult(glm::vec3 impactPosition, GameObject& t, float damage);
    // A blow or a shot reached `t`.
    virtual void AttackResult(glm::vec3 impactPosition, GameObject& t) = 0;
    virtual void Explosion();
    virtual void Dead();

    // Thinking, every 0.1 s of scaled time.
    void Execute();
    // Walking, every physics tick.
    void FixedExecute();

    // The path of an arcing shot from `start` to where `target` stands, at ground height.
    CubicBezierPath GenerateBezierCurve(const GameObject& start, const GameObject& target) const;

    float HP() const { return _hp; }
    float MaxHP() const { return _hpMax; }
    EnemyType Type() const { return _type; }
    CharacterState State() const { return _state; }
    // The current walking speed.
    float Speed() const { return _speed; }
    const EnemyData* Data() const { return _data; }
    // The enemy's body; nullptr once the body is destroyed.
    GameObject* Transform() const { return _transform.Get(); }
    GameObject* Target() const { return _target.Get(); }
    // The body's collider, enabled while the enemy is alive.
    roomfall::Collider* Collider() const { return _collider.Get(); }

protected:
    // Starts the attack cycle; the only caller is the decision to attack while thinking.
    virtual void Attack();
    // The behaviour whose stepped routines carry this enemy's attacks, shots, slows and effects;
    // nullptr when there is none, and then nothing that takes time is started.
    virtual Behaviour* RoutineHost() const = 0;
    // Where shots take their bullets, impacts and launch sounds from; nullptr when there is
    // none, and then nothing is fired.
    virtual EnemyShotPools* ShotPools() const = 0;
    float DeltaTime() const;

    float _hp = 100.0f;
    float _hpMax = 100.0f;
    CharacterState _state = CharacterState::Idle;
    EnemyType _type = EnemyType::Melee;
    Ref<GameObject> _transform;
    // The scene's clock, kept apart from the body so that waits go on counting once it is gone.
    const Time* _time = nullptr;
    Ref<NavigationAgent> _agent;
    std::uint32_t _enemyMask = 0;
    Ref<RigidBody> _rig;
    Ref<Animator> _anim;
    const EnemyData* _data = nullptr;
    Ref<GameObject> _target;
    Ref<GameObject> _firePoint;
    float _speedModifier = 1.0f;
    float _speed = 0.0f;
    float _range = SearchRange;
    bool _isSlow = false;
    bool _isSlowRefresh = false;
    Ref<roomfall::Collider> _collider;

private:
    struct Candidate {
        float Distance;
        roomfall::Collider* Found;
    };

    void FindTarget(const GameObject& body);
    void PrepareAttack(const GameObject& body, const GameObject& target);
    // Plays the hit animation and gives the seconds of the hit delay.
    float BeginHitDelay();
    // After the hit delay of attack number `attack`: whether the blow or shot still goes ahead.
    // An attack abandoned because its target or the enemy went away returns the enemy to Idle.
    bool IsHitStillDue(const Ref<GameObject>& target, std::uint32_t attack);
    // Sets an animator bool when the body has an animator.
    void Animate(const char* parameter, bool value);
    void ShowSlowEffect(bool shown);
    // The colliders on `mask` within `radius`, as objects, in the query's order; the list is the
    // enemy's own and is replaced by the next query.
    const std::vector<Ref<GameObject>>& OverlapObjects(glm::vec3 center, float radius);

    static Routine AttackCycle(Behaviour& host, std::shared_ptr<Bot> self, std::uint32_t attack);
    static Routine Kick(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target,
                        std::uint32_t attack);
    static Routine Shoot(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target,
                         std::uint32_t attack);
    // A pooled copy of the bullet model sent off from the fire point, its launch sound playing;
    // nullptr without a fire point, a bullet model or shot pools.
    GameObject* SendOffShot(Behaviour& host);
    // The flights of a straight bullet and of an arcing shell (see ShotFlight.h).
    class StraightShot;
    class ArcShot;
    static Routine NewProjectile(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target);
    static Routine NewProjectileBezier(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target);
    static Routine Slow(Behaviour& host, std::shared_ptr<Bot> self, float modifier, float duration);

    PhysicsWorld* _physics = nullptr;
    // Counts the attacks started, so that a hit delay or a cycle outliving its own attack cannot
    // act on a later one.
    std::uint32_t _attackCount = 0;
    // Kept between queries so that thinking allocates nothing once warm.
    std::vector<roomfall::Collider*> _found;
    std::vector<Ref<GameObject>> _reached;
    std::vector<Candidate> _candidates;
};

} // namespace roomfall
