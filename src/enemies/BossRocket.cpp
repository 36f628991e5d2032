#include "enemies/BossRocket.h"

#include "enemies/LandingMarker.h"
#include "enemies/PathFollower.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"
#include "vocabulary/RoomData.h"

#include <algorithm>

namespace roomfall {

namespace {

// Grows a tuning value by `boost` per rank above 1.
float Boosted(float value, float boost, int ranksAbove) {
    return value + value * boost * static_cast<float>(ranksAbove);
}

// Shrinks an interval by `boost` per rank above 1, down to `floor` at most.
float Shortened(float value, float boost, int ranksAbove, float floor) {
    return std::max(value - value * boost * static_cast<float>(ranksAbove), floor);
}

} // namespace

void BossRocket::Describe(TypeBuilder& type) {
    BossController::Describe(type);
    type.Field("_misslePoints", &BossRocket::_misslePoints)
        .Field("_misslePrefab", &BossRocket::_misslePrefab)
        .Field("_explosionPrefab", &BossRocket::_explosionPrefab)
        .Field("_barrel", &BossRocket::_barrel)
        .Field("_damage", &BossRocket::_damage)
        .Within(0, 100000)
        .Field("_damageBoostRank", &BossRocket::_damageBoostRank)
        .Field("_missleFirerate", &BossRocket::_missleFirerate)
        .Within(0, 100)
        .Field("_firerateBoostRank", &BossRocket::_firerateBoostRank)
        .Field("_missleVelocity", &BossRocket::_missleVelocity)
        .Within(0.01, 1000)
        .Field("_velocityBoostRank", &BossRocket::_velocityBoostRank)
        .Field("_reloadSpeed", &BossRocket::_reloadSpeed)
        .Within(0, 100)
        .Field("_reloadBoostRank", &BossRocket::_reloadBoostRank)
        .Field("_damageArea", &BossRocket::_damageArea)
        .Within(0, 100);
}

void BossRocket::OnStart() {
    BossController::OnStart();
    _misslePointsArr.clear();
    if (const GameObject* points = _misslePoints.Get()) {
        for (std::size_t slot = 0; slot < points->ChildCount(); ++slot) {
            _misslePointsArr.emplace_back(points->Child(slot));
        }
    }
}

void BossRocket::BoostPerRank() {
    BossController::BoostPerRank();
    const int ranksAbove = _roomData->Rank - 1;
    _damage = Boosted(_damage, _damageBoostRank, ranksAbove);
    _missleVelocity = Boosted(_missleVelocity, _velocityBoostRank, ranksAbove);
    _missleFirerate = Shortened(_missleFirerate, _firerateBoostRank, ranksAbove, MinFirerate);
    _reloadSpeed = Shortened(_reloadSpeed, _reloadBoostRank, ranksAbove, MinReloadSpeed);
}

void BossRocket::ActivateBoss(const RoomData& data) {
    BossController::ActivateBoss(data);
    _isReadyFire = true;
    if (Slider* bar = _progressBar.Get()) {
        bar->SetMaxValue(static_cast<float>(_misslePointsArr.size()));
        bar->SetValue(0.0f);
    }
    StartRoutine(Reload(0.0f));
}

void BossRocket::Dead() {
    BossController::Dead();
    _isReadyFire = false;
}

void BossRocket::OnTick() {
    if (!_isActive) {
        TiltBarrel(RestTiltDegrees, BarrelRestTurn);
        return;
    }
    if (_isReadyFire) {
        LookAtTarget();
    } else {
        TiltBarrel(RestTiltDegrees, BarrelRestTurn);
    }
    if (!_isFire) {
        StartRoutine(Fire());
    }
}

void BossRocket::LookAtTarget() {
    GameObject* rotor = _rotorMain.Get();
    const PlayerController* player = _player.Get();
    if (rotor && player) {
        const glm::vec3 target = player->GetTransform().Position();
        Transform& rotorTransform = rotor->GetTransform();
        const glm::vec3 aim(target.x, rotorTransform.Position().y, target.z);
        const glm::vec3 direction = aim - GetTransform().Position();
        if (direction != glm::vec3(0.0f)) {
            rotorTransform.SetRotation(Slerp(rotorTransform.Rotation(), LookRotation(direction), RotorTurn));
        }
    }
    TiltBarrel(AimTiltDegrees, BarrelAimTurn);
}

void BossRocket::TiltBarrel(float degrees, float factor) {
    GameObject* barrel = _barrel.Get();
    if (!barrel) {
        return;
    }
    Transform& transform = barrel->GetTransform();
    const glm::quat current = transform.LocalRotation();
    // Only the x angle is set. The goal's y and z angles are the y and z parts of the current
    // rotation quaternion, taken as degrees: they stay near 0 while the barrel turns about x alone,
    // so the goal lies within a degree of a plain tilt.
    const glm::quat goal = FromEulerDegrees({degrees, current.y, current.z});
    transform.SetLocalRotation(Slerp(current, goal, factor));
}

Routine BossRocket::Reload(float delay) {
    std::vector<Ref<GameObject>> freeSlots = _misslePointsArr;
    Random& random = GetScene().Services().Rng;
    while (_missles.size() < _misslePointsArr.size() && _isReadyFire && !freeSlots.empty() && _misslePrefab) {
        if (Slider* bar = _progressBar.Get()) {
            bar->SetValue(bar->Value() + 1.0f);
        }
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(freeSlots.size())));
        if (const GameObject* slot = freeSlots[pick].Get()) {
            GameObject& missile = GetScene().Instantiate(*_misslePrefab, slot->Parent());
            missile.GetTransform().SetPositionAndRotation(slot->GetTransform().Position(),
                                                          slot->GetTransform().Rotation());
            if (missile.ChildCount() > 0) {
                missile.Child(0).SetActive(false);
            }
            _missles.emplace_back(missile);
        }
        freeSlots.erase(freeSlots.begin() + static_cast<std::ptrdiff_t>(pick));
        co_await Seconds{delay};
    }
    _isFire = false;
}

Routine BossRocket::Fire() {
    _isFire = true;
    const float cooldown = _missleFirerate * static_cast<float>(_missles.size());
    Random& random = GetScene().Services().Rng;
    while (!_missles.empty() && _isReadyFire) {
        if (Slider* bar = _progressBar.Get()) {
            bar->SetValue(bar->Value() - 1.0f);
        }
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(_missles.size())));
        const Ref<GameObject> missile = _missles[pick];
        _missles.erase(_missles.begin() + static_cast<std::ptrdiff_t>(pick));
        if (PlayerController* player = _player.Get(); missile && player) {
            StartRoutine(NewProjectileBezier(missile, Ref<GameObject>(player->Owner())));
        }
        co_await Seconds{_missleFirerate};
    }
    // A boss killed mid-volley leaves the rest of the rack loaded and does not reload.
    if (_missles.empty() && _isReadyFire) {
        StartRoutine(Reload(_reloadSpeed / static_cast<float>(_misslePointsArr.size())));
    }
    co_await Seconds{cooldown};
}

CubicBezierPath BossRocket::GenerateBezierCurve(const GameObject& start, const GameObject& target) const {
    Random& random = GetScene().Services().Rng;
    const Transform& from = start.GetTransform();
    const glm::vec3 p0 = from.Position();
    const glm::vec3 p1 = p0 + LaunchReach * from.Forward();
    const glm::vec3 to = target.GetTransform().Position();
    const float side = random.Range(-MaxSideBend, MaxSideBend);
    const float lift = random.Range(0.0f, MaxUpBend);
    const glm::vec3 p2 = (p0 + to) * 0.5f + from.Right() * side + from.Up() * lift;
    const float landingX = to.x + random.Range(-MaxLandingOffset, MaxLandingOffset);
    const float landingZ = to.z + random.Range(-MaxLandingOffset, MaxLandingOffset);
    return CubicBezierPath(p0, p1, p2, glm::vec3(landingX, 0.0f, landingZ), PathPointCount);
}

void BossRocket::PlayLaunchSound(const GameObject& missile) {
    const AudioSource* model = missile.GetComponent<AudioSource>();
    if (!model) {
        return;
    }
    GameObject& object = GetScene().CreateObject("MissileLaunchSound");
    object.GetTransform().SetPosition(missile.GetTransform().Position());
    AudioSource& sound = object.AddComponent<AudioSource>();
    sound.SetClip(model->Clip());
    sound.SetVolume(model->Volume());
    sound.Play();
    GetScene().Destroy(object, EffectLifetime);
}

Routine BossRocket::NewProjectileBezier(Ref<GameObject> projectile, Ref<GameObject> target) {
    Scene& scene = GetScene();
    projectile->SetParent(nullptr);
    PathFollower follower(GenerateBezierCurve(*projectile, *target), _missleVelocity);
    PlayLaunchSound(*projectile);

    LandingMarker marker(projectile->ChildCount() > 0 ? &projectile->Child(projectile->ChildCount() - 1)
                                                      : nullptr,
                         follower.Path().Last(), _damageArea);
    const float scaleStep = _damageArea / static_cast<float>(PathPointCount);

    // Where the explosion goes: the last path point reached, or where the missile started.
    glm::vec3 blast = projectile->GetTransform().Position();
    while (projectile) {
        co_await NextFrame{};
        if (!projectile || scene.GetTime().TimeScale() == 0.0f) {
            continue;
        }
        Transform& transform = projectile->GetTransform();
        if (projectile->ChildCount() > 0) {
            projectile->Child(0).SetActive(true);
        }
        follower.Step(transform, scene.GetTime().DeltaTime());
        marker.GrowToward(scaleStep * static_cast<float>(follower.Index()));
        if (!follower.Advance(transform)) {
            continue;
        }
        blast = follower.Path()[follower.Index() - 1];
        if (follower.IsDone()) {
            const glm::vec3 position = transform.Position();
            if (auto* physics = scene.GetSystem<PhysicsWorld>()) {
                physics->OverlapSphere(position, marker.BlastRadius(), Mask(), _found);
                for (Collider* found : _found) {
                    AttackResult(position, found->Owner());
                }
            }
            blast.y = MarkerHeight;
            break;
        }
    }
    if (const GameObject* model = _explosionPrefab.Get()) {
        GameObject& explosion = scene.Instantiate(*model);
        Transform& explosionTransform = explosion.GetTransform();
        explosionTransform.SetLocalScale(explosionTransform.LocalScale() * _damageArea);
        explosionTransform.SetPosition(blast);
        scene.Destroy(explosion, EffectLifetime);
    }
    for (GameObject* part : {marker.Outline(), marker.Marker(), projectile.Get()}) {
        if (part) {
            scene.Destroy(*part);
        }
    }
}

void BossRocket::AttackResult(glm::vec3, GameObject& target) {
    HurtPlayer(target, _damage);
}

} // namespace roomfall
