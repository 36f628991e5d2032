#include "enemies/Bot.h"

#include "enemies/EnemyShotPools.h"
#include "enemies/LandingMarker.h"
#include "enemies/PathFollower.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/ReplayEffect.h"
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
constexpr const char* SpeedModiferParameter = "speedModifer";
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

// The child `fromEnd` places before the end (1 = last), or nullptr when there are too few.
GameObject* ChildFromEnd(const GameObject& parent, std::size_t fromEnd) {
    return parent.ChildCount() >= fromEnd ? &parent.Child(parent.ChildCount() - fromEnd) : nullptr;
}

// Sends a pooled bullet off as a fresh copy would go: switched on, with a trail that plays on its
// own starting anew where the bullet is, not where its last flight ended.
void Launch(GameObject& bullet) {
    bullet.SetActive(true);
    if (auto* trail = bullet.GetComponentInChildren<ParticleEffect>(); trail && trail->PlaysOnCreate()) {
        trail->Stop();
        trail->Play();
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
        anim->DeclareFloat(SpeedModiferParameter);
        anim->DeclareTrigger(AttackParameter);
    }
    _agent = transform.GetComponent<NavigationAgent>();
    _rig = transform.GetComponent<RigidBody>();
    if (_type == EnemyType::Range && transform.ChildCount() > 0) {
        _firePoint = transform.Child(0);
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

void Bot::GetSlow(float modifer, float duration) {
    if (!_data) {
        return;
    }
    if (Behaviour* host = RoutineHost()) {
        host->StartRoutine(Slow(*host, shared_from_this(), modifer, duration));
    }
}

void Bot::ShowSlowEffect(bool shown) {
    if (GameObject* body = _transform.Get()) {
        if (GameObject* effect = ChildFromEnd(*body, 2)) {
            effect->SetActive(shown);
        }
    }
}

Routine Bot::Slow(Behaviour& host, std::shared_ptr<Bot> self, float modifer, float duration) {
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
    self->_speedModifer = std::min(modifer, MaxSlow);
    self->_speed = self->_data->MoveSpeed * (1.0f - self->_speedModifer);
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
        self->_speedModifer = 1.0f;
        self->_speed = self->_data->MoveSpeed;
        if (Animator* anim = self->_anim.Get()) {
            anim->SetFloat(SpeedModiferParameter, 1.0f);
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

void Bot::PlayLaunchSound(Behaviour& host, EnemyShotPools& pools, const GameObject& model,
                          const GameObject& bullet) {
    const AudioSource* sound = model.GetComponent<AudioSource>();
    if (!sound) {
        return;
    }
    AudioSource& source = pools.Sound(host.GetScene());
    GameObject& object = source.Owner();
    object.GetTransform().SetPosition(bullet.GetTransform().Position());
    object.SetActive(true);
    source.SetClip(sound->Clip());
    source.SetVolume(sound->Volume());
    source.Play();
    host.StartRoutine(PutAwayLater(host, object));
}

Routine Bot::PutAwayLater(Behaviour& host, Ref<GameObject> effect) {
    (void)host;
    co_await Seconds{EffectLifetime};
    if (effect) {
        // Cut off as the destruction of a one-shot object would.
        if (auto* sound = effect->GetComponentInChildren<AudioSource>()) {
            sound->Stop();
        }
        effect->SetActive(false);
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

Routine Bot::NewProjectile(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target) {
    GameObject* firePoint = self->_firePoint.Get();
    const GameObject* model = self->_data->BulletPrefab.Get();
    EnemyShotPools* pools = self->ShotPools();
    if (!firePoint || !model || !pools) {
        co_return;
    }
    Scene& scene = host.GetScene();
    glm::vec3 aim = target->GetTransform().Position();
    if (target->Layer() != Layers::Pickable) {
        aim.y += target->GetTransform().LossyScale().y * 0.5f;
    }
    GameObject& bullet = pools->Copy(scene, *model);
    bullet.GetTransform().SetPositionAndRotation(firePoint->GetTransform().Position(),
                                                 firePoint->GetTransform().Rotation());
    Launch(bullet);
    PlayLaunchSound(host, *pools, *model, bullet);
    FaceTowards(bullet.GetTransform(), aim);
    // Measured from the shooter's body, or from where it last stood once the body is gone.
    glm::vec3 shooter = self->_transform->GetTransform().Position();
    // Everything along a step is met, in the order met, so that no bullet passes a target between
    // two frames. The first step starts level with the shooter's body rather than at the fire
    // point ahead of it, so that a target pressed against the shooter is hit too.
    std::optional<glm::vec3> launch =
        LevelBehind(bullet.GetTransform().Position(), bullet.GetTransform().Forward(), shooter);
    // A bullet is in flight while switched on; it is put away when done.
    for (Ref<GameObject> flying(bullet); flying && flying->ActiveSelf();) {
        co_await NextFrame{};
        if (!flying || scene.GetTime().TimeScale() == 0.0f) {
            continue;
        }
        roomfall::Transform& transform = flying->GetTransform();
        const glm::vec3 ahead = transform.Forward();
        const glm::vec3 from = std::exchange(launch, std::nullopt).value_or(transform.Position());
        transform.SetPosition(transform.Position() + ahead * (BulletSpeed * scene.GetTime().DeltaTime()));
        const glm::vec3 position = transform.Position();
        const std::optional<RaycastHit> hit =
            self->_physics ? self->_physics->SphereCast(from, BulletRadius, ahead,
                                                        glm::length(position - from), self->_enemyMask)
                           : std::nullopt;
        if (hit) {
            flying->SetActive(false);
            self->AttackResult(from + ahead * hit->Distance, hit->HitCollider->Owner());
            co_return;
        }
        if (GameObject* body = self->_transform.Get()) {
            shooter = body->GetTransform().Position();
        }
        if (glm::length(position - shooter) > BulletReach) {
            flying->SetActive(false);
            co_return;
        }
    }
}

CubicBezierPath Bot::GenerateBezierCurve(const GameObject& start, const GameObject& target) const {
    const glm::vec3 p0 = start.GetTransform().Position();
    const glm::vec3 p1 = p0 + start.GetTransform().Forward();
    const glm::vec3 to = target.GetTransform().Position();
    const glm::vec3 p2 = (p0 + to) * 0.5f + glm::vec3(0.0f, ArcHeight, 0.0f);
    const glm::vec3 p3(to.x, 0.0f, to.z);
    return CubicBezierPath(p0, p1, p2, p3, ArcPointCount);
}

Routine Bot::NewProjectileBezier(Behaviour& host, std::shared_ptr<Bot> self, Ref<GameObject> target) {
    GameObject* firePoint = self->_firePoint.Get();
    const GameObject* model = self->_data->BulletPrefab.Get();
    EnemyShotPools* pools = self->ShotPools();
    if (!firePoint || !model || !pools) {
        co_return;
    }
    Scene& scene = host.GetScene();
    GameObject& bullet = pools->Copy(scene, *model);
    bullet.GetTransform().SetPositionAndRotation(firePoint->GetTransform().Position(),
                                                 firePoint->GetTransform().Rotation());
    Launch(bullet);
    PathFollower follower(self->GenerateBezierCurve(bullet, *target), ArcSpeed);
    PlayLaunchSound(host, *pools, *model, bullet);

    LandingMarker marker(ChildFromEnd(bullet, 1), follower.Path().Last(), MarkerOutlineScale);
    const float scaleStep = MarkerFinalScale / static_cast<float>(ArcPointCount);

    // Where the impact effect goes if the bullet is destroyed by something else: the last path
    // point it reached, or where it started before it reached any.
    glm::vec3 impact = bullet.GetTransform().Position();
    Ref<GameObject> flying(bullet);
    while (flying && flying->ActiveSelf()) {
        co_await NextFrame{};
        if (!flying || scene.GetTime().TimeScale() == 0.0f) {
            continue;
        }
        roomfall::Transform& transform = flying->GetTransform();
        follower.Step(transform, scene.GetTime().DeltaTime());
        marker.GrowToward(scaleStep * static_cast<float>(follower.Index()));
        if (!follower.Advance(transform)) {
            continue;
        }
        impact = follower.Path()[follower.Index() - 1];
        if (follower.IsDone()) {
            const glm::vec3 position = transform.Position();
            for (const Ref<GameObject>& hit : self->OverlapObjects(position, marker.BlastRadius())) {
                if (hit) {
                    self->AttackResult(position, *hit);
                }
            }
            impact.y = MarkerHeight;
            break;
        }
    }
    if (const GameObject* impactModel = self->_data->ImpactPrefab.Get()) {
        GameObject& effect = pools->Copy(scene, *impactModel);
        effect.GetTransform().SetPosition(impact);
        ReplayEffect(effect);
        host.StartRoutine(PutAwayLater(host, effect));
    }
    PutAwayShell(scene, flying.Get(), marker.Marker(), marker.Outline(), *model);
}

void Bot::PutAwayShell(Scene& scene, GameObject* shell, GameObject* marker, GameObject* outline,
                       const GameObject& model) {
    const GameObject* markerModel = ChildFromEnd(model, 1);
    if (!markerModel) {
        if (shell) {
            shell->SetActive(false);
        }
        return;
    }
    // A shell that lost a part to something else is no longer a copy of its model: what is left
    // goes, and the pool makes a fresh copy in its turn.
    if (!shell || !marker || (!outline && markerModel->ChildCount() > 0)) {
        for (GameObject* part : {outline, marker, shell}) {
            if (part) {
                scene.Destroy(*part);
            }
        }
        return;
    }
    auto restore = [](GameObject& part, GameObject& parent, const GameObject& original) {
        part.SetActive(false);
        part.SetParent(&parent, false);
        const roomfall::Transform& pose = original.GetTransform();
        roomfall::Transform& transform = part.GetTransform();
        transform.SetLocalPosition(pose.LocalPosition());
        transform.SetLocalRotation(pose.LocalRotation());
        transform.SetLocalScale(pose.LocalScale());
    };
    if (outline) {
        restore(*outline, *marker, markerModel->Child(0));
        outline->SetSiblingIndex(0);
    }
    restore(*marker, *shell, *markerModel);
    shell->SetActive(false);
}

// The blast.

void Bot::Explosion() {
    GameObject* body = _transform.Get();
    GameObject* blast = body ? ChildFromEnd(*body, 3) : nullptr;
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
