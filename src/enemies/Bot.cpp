#include "enemies/Bot.h"

#include "enemies/ArcFlight.h"
#include "enemies/EnemyShotPools.h"
#include "enemies/PartNames.h"
#include "enemies/ShotFlight.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/CubicBezierPath.h"
#include "platform/math/Rotation.h"
#include "platform/math/VectorMath.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>
#include <utility>

namespace roomfall {

namespace {

// The animator parameters an enemy drives; its animator has them from the enemy's making on.
constexpr const char* MoveParameter = "move";
constexpr const char* AimingParameter = "aiming";
constexpr const char* SpeedModifierParameter = "speedModifer";
constexpr const char* AttackParameter = "attack";

// The unit direction from `from` to `to` in the horizontal plane through `from`; zero when the
// two stand (almost) on one vertical line.
glm::vec3 FlatDirection(glm::vec3 from, glm::vec3 to) {
    glm::vec3 offset(to.x - from.x, 0.0f, to.z - from.z);
    const float length = glm::length(offset);
    return length > 1e-5f ? offset / length : glm::vec3(0.0f);
}

float FlatDistance(glm::vec3 from, glm::vec3 to) {
    return glm::length(glm::vec3(to.x - from.x, 0.0f, to.z - from.z));
}

// Turns the object to look at a point; a point at the object's own place leaves it as it is.
void FaceTowards(Transform& transform, glm::vec3 point) {
    const glm::vec3 offset = point - transform.Position();
    if (glm::dot(offset, offset) > 0.0f) {
        transform.SetRotation(LookRotation(offset));
    }
}

} // namespace

Bot::Bot(GameObject& transform, float hp) : _hp(hp), _hpMax(hp), _transform(transform) {
    _time = transform.GetScene() ? &transform.GetScene()->GetTime() : nullptr;
    _collider = transform.GetComponent<roomfall::Collider>();
    _physics = transform.GetScene() ? transform.GetScene()->GetSystem<PhysicsWorld>() : nullptr;
}

Bot::Bot(EnemyController&, const EnemyData& data, GameObject& transform, std::uint32_t enemyMask)
    : _hp(data.HP), _hpMax(data.HP), _type(data.Type), _transform(transform), _enemyMask(enemyMask),
      _data(&data), _speed(data.MoveSpeed) {
    _time = transform.GetScene() ? &transform.GetScene()->GetTime() : nullptr;
    _collider = transform.GetComponent<roomfall::Collider>();
    _anim = transform.GetComponent<Animator>();
    if (Animator* anim = _anim.Get()) {
        anim->DeclareBool(MoveParameter);
        anim->DeclareBool(AimingParameter);
        anim->DeclareFloat(SpeedModifierParameter);
        anim->DeclareTrigger(AttackParameter);
    }
    _agent = transform.GetComponent<NavigationAgent>();
    _rig = transform.GetComponent<RigidBody>();
    if (_type == EnemyType::Range) {
        _firePoint = transform.FindChild(PartNames::FirePoint);
    }
    _physics = transform.GetScene() ? transform.GetScene()->GetSystem<PhysicsWorld>() : nullptr;
}

Bot::~Bot() = default;

bool Bot::GetDamage(float, bool) {
    return false;
}

void Bot::AttackResult(glm::vec3, GameObject&, float) {
}

float Bot::DeltaTime() const {
    return _time ? _time->DeltaTime() : 0.0f;
}

void Bot::Animate(const char* parameter, bool value) {
    if (Animator* anim = _anim.Get()) {
        anim->SetBool(parameter, value);
    }
}

// Thinking.

void Bot::Execute() {
    GameObject* body = _transform.Get();
    if (!_data || !body || !body->ActiveInHierarchy() || _state == CharacterState::Death) {
        return;
    }
    FindTarget(*body);
    GameObject* target = _target.Get();
    if (!target) {
        return;
    }
    roomfall::Transform& transform = body->GetTransform();
    const glm::vec3 direction = FlatDirection(transform.Position(), target->GetTransform().Position());
    const glm::vec3 facing = transform.Forward();
    if (direction != glm::vec3(0.0f)) {
        transform.SetRotation(Slerp(transform.Rotation(), LookRotation(direction), TurnFactor));
    }
    if (_state == CharacterState::Idle) {
        _state = CharacterState::Move;
        Animate(MoveParameter, true);
    }
    if (glm::dot(direction, facing) > FacingLimit) {
        PrepareAttack(*body, *target);
    }
}

void Bot::FindTarget(const GameObject& body) {
    if (!_physics) {
        return;
    }
    const glm::vec3 position = body.GetTransform().Position();
    if (_physics->OverlapSphere(position, _range, _enemyMask, _found) == 0) {
        return;
    }
    // Nearest first; equally near ones keep the query's order (an insertion sort is stable and
    // allocates nothing, and a search finds one player or a handful of targets).
    _candidates.clear();
    for (roomfall::Collider* found : _found) {
        const float distance = glm::length(found->Owner().GetTransform().Position() - position);
        auto place = std::upper_bound(_candidates.begin(), _candidates.end(), distance,
                                      [](float value, const Candidate& c) { return value < c.Distance; });
        _candidates.insert(place, {distance, found});
    }
    const float heightLimit = _type == EnemyType::Range ? RangeHeightLimit : MeleeHeightLimit;
    // A search that finds targets, but all of them too high, leaves the enemy without a target:
    // it should not chase a player it would ignore when next it looks.
    _target = {};
    for (const Candidate& candidate : _candidates) {
        GameObject& object = candidate.Found->Owner();
        if (object.GetTransform().Position().y < heightLimit) {
            _target = object;
            return;
        }
    }
}

void Bot::PrepareAttack(const GameObject& body, const GameObject& target) {
    const float distance = FlatDistance(body.GetTransform().Position(), target.GetTransform().Position());
    if (distance <= _data->AttackRange && _state != CharacterState::Attack) {
        Animate(MoveParameter, false);
        _state = CharacterState::Attack;
        Attack();
    }
}

// Walking.

void Bot::FixedExecute() {
    GameObject* body = _transform.Get();
    if (!_data || !body || !body->ActiveInHierarchy() || _state == CharacterState::Death) {
        return;
    }
    roomfall::Transform& transform = body->GetTransform();
    NavigationAgent* agent = _agent.Get();
    RigidBody* rig = _rig.Get();
    if (_state == CharacterState::Move) {
        if (agent) {
            agent->SetSpeed(_speed);
            GameObject* target = _target.Get();
            agent->SetDestination(target ? target->GetTransform().Position() : transform.Position());
        } else if (rig && _target) {
            // Without a target (all of them too high) it stands, as an enemy with an agent does.
            rig->SetVelocity(glm::vec3(0.0f));
            if (rig->IsKinematic()) {
                rig->SetIsKinematic(false);
            }
            rig->MovePosition(transform.Position() + transform.Forward() * (DeltaTime() * _speed));
        }
        return;
    }
    if (rig && !rig->IsKinematic()) {
        rig->SetIsKinematic(true);
    }
    if (agent) {
        agent->SetDestination(transform.Position());
    }
}

// Slow.

void Bot::GetSlow(float modifier, float duration) {
    if (!_data) {
        return;
    }
    if (Behaviour* host = RoutineHost()) {
        host->StartRoutine(Slow(*host, shared_from_this(), modifier, duration));
    }
}

void Bot::ShowSlowEffect(bool shown) {
    if (GameObject* body = _transform.Get()) {
        if (GameObject* effect = body->FindChild(PartNames::SlowEffect)) {
            effect->SetActive(shown);
        }
    }
}

Routine Bot::Slow(Behaviour& host, std::shared_ptr<Bot> self, float modifier, float duration) {
    (void)host;
    GameObject* body = self->_transform.Get();
    if (self->_state == CharacterState::Death || !body || !body->ActiveInHierarchy()) {
        co_return;
    }
    self->_isSlow = true;
    if (self->_speed < 1.0f) {
        self->_isSlowRefresh = true;
    }
    self->ShowSlowEffect(true);
    self->_speedModifier = std::min(modifier, MaxSlow);
    self->_speed = self->_data->MoveSpeed * (1.0f - self->_speedModifier);
    float elapsed = 0.0f;
    while (elapsed < duration && self->_isSlow) {
        // A slow that met an enemy already below walking pace leaves the earlier one in charge.
        if (self->_isSlowRefresh) {
            self->_isSlowRefresh = false;
            co_return;
        }
        elapsed += self->DeltaTime();
        co_await NextFrame{};
    }
    if (self->_isSlow && self->_transform && self->_state != CharacterState::Death) {
        self->_speedModifier = 1.0f;
        self->_speed = self->_data->MoveSpeed;
        if (Animator* anim = self->_anim.Get()) {
            anim->SetFloat(SpeedModifierParameter, 1.0f);
        }
        self->ShowSlowEffect(false);
        self->_isSlow = false;
    }
}

// Attacks.

void Bot::Attack() {
    if (_type == EnemyType::Explosion) {
        Dead();
        return;
    }
    Behaviour* host = RoutineHost();
    if (!host) {
        _state = CharacterState::Idle;
        return;
    }
    ++_attackCount;
    host->StartRoutine(AttackCycle(*host, shared_from_this(), _attackCount));
}

Routine Bot::AttackCycle(Behaviour& host, std::shared_ptr<Bot> self, std::uint32_t attack) {
    self->Animate(AimingParameter, true);
    Ref<GameObject> target = self->_target;
    if (GameObject* body = self->_transform.Get(); body && target) {
        roomfall::Transform& transform = body->GetTransform();
        glm::vec3 point = target->GetTransform().Position();
        point.y = transform.Position().y;
        FaceTowards(transform, point);
    }
    if (self->_type == EnemyType::Melee) {
        host.StartRoutine(Kick(host, self, target, attack));
    } else if (self->_type == EnemyType::Range) {
        host.StartRoutine(Shoot(host, self, target, attack));
    }
    co_await FrameSeconds{self->_data->AttackSpeed};
    // A cycle whose attack was cut short and followed by another leaves the new one alone.
    if (!self->_transform || self->_state == CharacterState::Death || self->_attackCount != attack) {
        co_return;
    }
    self->Animate(AimingParameter, false);
    self->_target = {};
    self->_state = CharacterState::Idle;
}

float Bot::BeginHitDelay() {
    if (Animator* anim = _anim.Get()) {
        anim->SetTrigger(AttackParameter);
    }
    return _data->AttackDelay;
}

bool Bot::IsHitStillDue(const Ref<GameObject>& target, std::uint32_t attack) {
    GameObject* body = _transform.Get();
    // A delay longer than its cycle ends after its own attack is over, possibly while the next
    // attack runs: that one's state is not this delay's to judge or to change.
    if (!body || _state == CharacterState::Death || attack != _attackCount) {
        return false;
    }
    if (!target || !target->ActiveInHierarchy() || !body->ActiveInHierarchy() ||
        _state != CharacterState::Attack) {
        _state = CharacterState::Idle;
        return false;
    }
    return true;
}

Routine Bot::Kick(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target, std::uint32_t attack) {
    (void)host;
    co_await FrameSeconds{self->BeginHitDelay()};
    if (!self->IsHitStillDue(target, attack)) {
        co_return;
    }
    GameObject& body = *self->_transform;
    // The swing is heard whether or not it lands.
    if (AudioSource* swing = body.GetComponent<AudioSource>()) {
        swing->Play();
    }
    const glm::vec3 position = body.GetTransform().Position();
    if (FlatDistance(position, target->GetTransform().Position()) <
        self->_data->AttackRange + MeleeReachExtra) {
        self->AttackResult(position + glm::vec3(0.0f, 1.0f, 0.0f), *target);
    }
}

Routine Bot::Shoot(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target, std::uint32_t attack) {
    co_await FrameSeconds{self->BeginHitDelay()};
    if (!self->IsHitStillDue(target, attack)) {
        co_return;
    }
    if (self->_data->ProjectileType == ProjectileType::Standard) {
        host.StartRoutine(NewProjectile(host, self, target));
    } else if (self->_data->ProjectileType == ProjectileType::Bezier) {
        host.StartRoutine(NewProjectileBezier(host, self, target));
    }
}

const std::vector<Ref<GameObject>>& Bot::OverlapObjects(glm::vec3 center, float radius) {
    _reached.clear();
    if (_physics) {
        _physics->OverlapSphere(center, radius, _enemyMask, _found);
        for (roomfall::Collider* found : _found) {
            _reached.emplace_back(found->Owner());
        }
    }
    return _reached;
}

GameObject* Bot::SendOffShot(Behaviour& host) {
    GameObject* firePoint = _firePoint.Get();
    const GameObject* model = _data->BulletPrefab.Get();
    EnemyShotPools* pools = ShotPools();
    if (!firePoint || !model || !pools) {
        return nullptr;
    }
    GameObject& shot = pools->Copy(host.GetScene(), *model);
    shot.GetTransform().SetPositionAndRotation(firePoint->GetTransform().Position(),
                                               firePoint->GetTransform().Rotation());
    EnemyShotPools::SendOff(shot);
    pools->PlaySound(host, *model, shot.GetTransform().Position(), EffectLifetime);
    return &shot;
}

// A straight bullet from the fire point toward the target's middle (a pickup's foot), put away
// when it meets something on the enemy's mask or flies out of reach.
class Bot::StraightShot {
public:
    StraightShot(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target)
        : _host(host), _self(std::move(self)), _target(std::move(target)) {}

    bool Launch() {
        GameObject* sent = _self->SendOffShot(_host);
        if (!sent) {
            return false;
        }
        GameObject& bullet = *sent;
        glm::vec3 aim = _target->GetTransform().Position();
        if (_target->Layer() != Layers::Pickable) {
            aim.y += _target->GetTransform().LossyScale().y * 0.5f;
        }
        FaceTowards(bullet.GetTransform(), aim);
        _bullet = bullet;
        // Measured from the shooter's body, or from where it last stood once the body is gone.
        _shooter = _self->_transform->GetTransform().Position();
        // Everything along a step is met, in the order met, so that no bullet passes a target
        // between two frames. The first step starts level with the shooter's body rather than at
        // the fire point ahead of it, so that a target pressed against the shooter is hit too.
        _launch = LevelBehind(bullet.GetTransform().Position(), bullet.GetTransform().Forward(), _shooter);
        return true;
    }

    // A bullet is in flight while switched on.
    bool InAir() const { return _bullet && _bullet->ActiveSelf(); }
    bool ShotExists() const { return static_cast<bool>(_bullet); }

    bool Step(float deltaTime) {
        roomfall::Transform& transform = _bullet->GetTransform();
        const glm::vec3 ahead = transform.Forward();
        const glm::vec3 from = std::exchange(_launch, std::nullopt).value_or(transform.Position());
        transform.SetPosition(transform.Position() + ahead * (BulletSpeed * deltaTime));
        const glm::vec3 position = transform.Position();
        const std::optional<RaycastHit> hit =
            _self->_physics ? _self->_physics->SphereCast(from, BulletRadius, ahead,
                                                          glm::length(position - from), _self->_enemyMask)
                            : std::nullopt;
        if (hit) {
            _bullet->SetActive(false);
            _self->AttackResult(from + ahead * hit->Distance, hit->HitCollider->Owner());
            return true;
        }
        if (GameObject* body = _self->_transform.Get()) {
            _shooter = body->GetTransform().Position();
        }
        if (glm::length(position - _shooter) > BulletReach) {
            _bullet->SetActive(false);
            return true;
        }
        return false;
    }

    void End() {}

private:
    Behaviour& _host;
    std::shared_ptr<Bot> _self;
    Ref<GameObject> _target;
    Ref<GameObject> _bullet;
    glm::vec3 _shooter{0.0f};
    std::optional<glm::vec3> _launch;
};

Routine Bot::NewProjectile(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target) {
    return FlyShot(host, StraightShot(host, std::move(self), std::move(target)));
}

CubicBezierPath Bot::GenerateBezierCurve(const GameObject& start, const GameObject& target) const {
    const glm::vec3 p0 = start.GetTransform().Position();
    const glm::vec3 p1 = p0 + start.GetTransform().Forward();
    const glm::vec3 to = target.GetTransform().Position();
    const glm::vec3 p2 = (p0 + to) * 0.5f + glm::vec3(0.0f, ArcHeight, 0.0f);
    const glm::vec3 p3(to.x, 0.0f, to.z);
    return CubicBezierPath(p0, p1, p2, p3, ArcPointCount);
}

// An arcing shell from the fire point to the ground where the target stands, blasting what
// stands under its marker when it lands, and leaving its impact effect where it came down.
class Bot::ArcShot {
public:
    ArcShot(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target)
        : _host(host), _self(std::move(self)), _target(std::move(target)) {}

    bool Launch() {
        GameObject* sent = _self->SendOffShot(_host);
        if (!sent) {
            return false;
        }
        GameObject& shell = *sent;
        _model = _self->_data->BulletPrefab.Get();
        _pools = _self->ShotPools();
        CubicBezierPath path = _self->GenerateBezierCurve(shell, *_target);
        _flight.emplace(shell, std::move(path), ArcSpeed, shell.FindChild(PartNames::Marker), MarkerOutlineScale,
                        MarkerFinalScale);
        _shell = shell;
        return true;
    }

    // A shell is in flight while switched on.
    bool InAir() const { return _shell && _shell->ActiveSelf(); }
    bool ShotExists() const { return static_cast<bool>(_shell); }

    bool Step(float deltaTime) {
        roomfall::Transform& transform = _shell->GetTransform();
        if (!_flight->Fly(transform, deltaTime)) {
            return false;
        }
        const glm::vec3 position = transform.Position();
        for (const Ref<GameObject>& hit : _self->OverlapObjects(position, _flight->BlastRadius())) {
            if (hit) {
                _self->AttackResult(position, *hit);
            }
        }
        return true;
    }

    // The impact effect goes where the shell landed, or, when something else put it away, at the
    // last path point it reached.
    void End() {
        if (const GameObject* impactModel = _self->_data->ImpactPrefab.Get()) {
            _pools->ShowEffect(_host, *impactModel, _flight->Impact(), EffectLifetime);
        }
        _flight->PutAway(_host.GetScene(), _shell.Get(), *_model);
    }

private:
    Behaviour& _host;
    std::shared_ptr<Bot> _self;
    Ref<GameObject> _target;
    const GameObject* _model = nullptr;
    EnemyShotPools* _pools = nullptr;
    Ref<GameObject> _shell;
    std::optional<ArcFlight> _flight;
};

Routine Bot::NewProjectileBezier(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target) {
    return FlyShot(host, ArcShot(host, std::move(self), std::move(target)));
}

// The blast.

void Bot::Explosion() {
    GameObject* body = _transform.Get();
    GameObject* blast = body ? body->FindChild(PartNames::Blast) : nullptr;
    if (!blast) {
        return;
    }
    blast->SetActive(true);
    blast->SetParent(nullptr);
    const glm::vec3 position = body->GetTransform().Position();
    const float radius = blast->GetTransform().LossyScale().x * BlastRadiusFactor;
    const std::vector<Ref<GameObject>>& reached = OverlapObjects(position, radius);
    const float share = _data->Damage / static_cast<float>(reached.size());
    for (const Ref<GameObject>& hit : reached) {
        if (hit) {
            AttackResult(position, *hit, share);
        }
    }
}

void Bot::Dead() {
    _state = CharacterState::Death;
    if (_type == EnemyType::Explosion) {
        Explosion();
    }
}

} // namespace roomfall
