/*
 * Runs a boss that alternates between reloading and firing a stream of bullets. Activation begins
 * with a reload; ReloadDone, called after _reloadTime, starts the repeating Fire, and each Fire
 * launches a Projectile routine that flies one bullet to its end. Once the magazine is spent, a
 * bullet ending its flight calls StartReload, which refills the ammo bar and shifts the arena's
 * blocks. OnTick runs beside this and reads _isReadyFire to aim or droop the barrel and _isFire to
 * spin the muzzle.
 */
#include "enemies/BossGatling.h"

#include "platform/math/Rotation.h"
#include "platform/math/Rounding.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"
#include "vocabulary/RankGrowth.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>

namespace roomfall {

namespace {

// Bullets stop on walls and on the player.
constexpr std::uint32_t BulletMask = Layers::DefaultMask | Layers::PlayerMask;

// The barrel's tilt of `degrees` about its x axis, keeping the rest of its current turn: the y
// and z parts of its rotation are taken as they stand in the quaternion, read as degrees, which
// leaves them within a degree of none.
glm::quat TiltKeepingTurn(glm::quat current, float degrees) {
    return FromEulerDegrees({degrees, current.y, current.z});
}

} // namespace

// Invoke, InvokeRepeating and CancelInvoke name ReloadDone and Fire by string, so the names
// registered here must match those used in the calls.
void BossGatling::Describe(TypeBuilder& type) {
    BossController::Describe(type);
    type.Field("_barrel", &BossGatling::_barrel)
        .Required()
        .Field("_shotPoint", &BossGatling::_shotPoint)
        .Required()
        .Field("_bulletPrefab", &BossGatling::_bulletPrefab)
        .Required()
        .Field("_impactPrefab", &BossGatling::_impactPrefab)
        .Required()
        .Field("_damage", &BossGatling::_damage)
        .Within(0, 10000)
        .Field("_damageBoostRank", &BossGatling::_damageBoostRank)
        .Within(0, 10)
        .Field("_fireRate", &BossGatling::_fireRate)
        .Within(0, 60)
        .Field("_fireRateBoostRank", &BossGatling::_fireRateBoostRank)
        .Within(0, 10)
        .Field("_velocity", &BossGatling::_velocity)
        .Within(0, 1000)
        .Field("_velocityBoostRank", &BossGatling::_velocityBoostRank)
        .Within(0, 10)
        .Field("_ammo", &BossGatling::_ammo)
        .Within(1, 10000)
        .Field("_ammoBoostRank", &BossGatling::_ammoBoostRank)
        .Within(0, 10)
        .Field("_reloadTime", &BossGatling::_reloadTime)
        .Within(0, 600)
        .Field("_reloadBoostRank", &BossGatling::_reloadBoostRank)
        .Within(0, 10)
        .Field("_blocks", &BossGatling::_blocks)
        .Method("ReloadDone", &BossGatling::ReloadDone)
        .Method("Fire", &BossGatling::Fire)
        .TimedCall("ReloadDone")
        .TimedCall("Fire");
}

void BossGatling::OnStart() {
    BossController::OnStart();
    // The barrel starts fully drooped at once, where Droop would ease it there over several ticks.
    if (GameObject* barrel = _barrel.Get()) {
        Transform& transform = barrel->GetTransform();
        transform.SetLocalRotation(TiltKeepingTurn(transform.LocalRotation(), DroopDegrees));
    }
}

void BossGatling::BoostPerRank() {
    BossController::BoostPerRank();
    // Each rank adds (or takes) the same share of the value as authored.
    const RankGrowth growth(_roomData->Rank);
    _damage = growth.Stepped(_damage, _damage * _damageBoostRank);
    _velocity = growth.Stepped(_velocity, _velocity * _velocityBoostRank);
    // _fireRate is the time between shots, not shots per second, so the share is taken off and
    // higher ranks fire faster. The reload time shrinks in the same way, down to MinReloadTime.
    _fireRate = growth.Stepped(_fireRate, -(_fireRate * _fireRateBoostRank));
    // Halves go to the even number: 12.5 becomes 12 rounds and 13.5 becomes 14.
    _ammo = RoundHalfToEven(growth.Scaled(static_cast<float>(_ammo), _ammoBoostRank));
    _reloadTime = std::max(growth.Stepped(_reloadTime, -(_reloadTime * _reloadBoostRank)), MinReloadTime);
    // The floor also bounds the divisor of the muzzle spin in OnTick.
    if (_fireRate < MinFireRate) {
        _fireRate = MinFireRate;
    }
}

// The base ActivateBoss calls this after BoostPerRank, so _ammo is already the scaled magazine.
// The bar starts empty for the opening reload to fill.
void BossGatling::SetBarProgress() {
    BossController::SetBarProgress();
    if (Slider* bar = _progressBar.Get()) {
        bar->SetMaxValue(static_cast<float>(_ammo));
        bar->SetValue(0.0f);
    }
}

void BossGatling::ActivateBoss(const roomfall::RoomData& data) {
    // The base call has to come first: it scales the reload time and ammo and finds the progress
    // bar, all of which the reload below uses.
    BossController::ActivateBoss(data);
    _isFire = false;
    _ammoCurrent = 0;
    _isActive = true;
    _isReadyFire = false;
    CancelInvoke("Fire");
    StartRoutine(RefreshAmmoBar());
    Invoke("ReloadDone", _reloadTime);
    for (const Ref<GameObject>& block : _blocks) {
        StartRoutine(MoveBlock(block));
    }
}

void BossGatling::ReloadDone() {
    // A boss that died during the reload schedules no shots. Otherwise the first shot comes one
    // interval after the reload: at a _fireRate of 0.2, shots follow at 0.2, 0.4, 0.6 seconds and
    // so on.
    if (_isActive) {
        InvokeRepeating("Fire", _fireRate, _fireRate);
    }
    _isFire = true;
    _isReadyFire = true;
}

void BossGatling::Fire() {
    if (_isActive) {
        // Each shot is a routine of its own, so many bullets can be in flight at once.
        StartRoutine(Projectile());
    }
}

void BossGatling::StartReload() {
    _isFire = false;
    _ammoCurrent = 0;
    _isReadyFire = false;
    // Fire repeats until cancelled; without this the boss would go on shooting through the reload.
    CancelInvoke("Fire");
    Invoke("ReloadDone", _reloadTime);
    StartRoutine(RefreshAmmoBar());
    for (const Ref<GameObject>& block : _blocks) {
        StartRoutine(MoveBlock(block));
    }
}

Routine BossGatling::Projectile() {
    _isFire = true;
    Scene& scene = GetScene();
    const Transform& muzzle = _shotPoint->GetTransform();
    GameObject& copy = _shotPools.Copy(scene, *_bulletPrefab);
    // Bullets in flight stand among the roots in the order they were fired, as fresh copies do.
    copy.SetAsLastSibling();
    copy.GetTransform().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
    EnemyShotPools::SendOff(copy);
    // The flight spans many ticks, during which the bullet could be destroyed, so it is held
    // through a Ref that is tested before each step.
    const Ref<GameObject> bullet(copy);
    // Rounds are counted at launch, not on impact; with 100 rounds the first shot sets the bar to
    // 99.
    ++_ammoCurrent;
    if (Slider* bar = _progressBar.Get()) {
        bar->SetValue(static_cast<float>(_ammo - _ammoCurrent));
    }
    PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>();
    // Dead puts the boss on the Default layer, so bullets still flying when it dies stop at their
    // next step and disappear without an impact effect.
    while (bullet && physics && Owner().Layer() != Layers::Default) {
        Transform& transform = bullet->GetTransform();
        transform.SetPosition(transform.Position() +
                              transform.Forward() * (_velocity * scene.GetTime().DeltaTime()));
        if (physics->OverlapSphere(transform.Position(), BulletRadius, BulletMask, _found) > 0) {
            // The mask admits only the Default and Player layers, so a first hit that is not on
            // Default is the player. A wall gets the impact effect alone.
            if (_found.front()->Owner().Layer() != Layers::Default) {
                if (PlayerController* player = _player.Get()) {
                    HurtPlayer(player->Owner(), _damage);
                }
            }
            if (_impactPrefab) {
                _shotPools.ShowEffect(*this, *_impactPrefab, transform.Position(), ImpactLifetime);
            }
            break;
        }
        co_await NextPhysicsTick{};
    }
    if (bullet) {
        // The bullet is switched off rather than destroyed, so that the pool can use it again.
        bullet->SetActive(false);
    }
    // The first bullet to finish after the count reaches _ammo starts the reload, and it need not
    // be the last one fired. StartReload sets the count back to 0, so the others still in the air
    // then end here without starting another.
    if (_ammoCurrent < _ammo || !_isActive) {
        co_return;
    }
    StartReload();
}

// Fills the bar within RefillShare of the reload time. If that share were 0.5, a 4 second reload
// with 100 rounds would show 50 after one second and be full after two. The bar is fetched anew
// each frame because the boss's death destroys it, which ends the routine.
Routine BossGatling::RefreshAmmoBar() {
    const float ammo = static_cast<float>(_ammo);
    float timer = 0.0f;
    for (Slider* bar = _progressBar.Get(); bar && bar->Value() < ammo; bar = _progressBar.Get()) {
        timer += GetScene().GetTime().DeltaTime();
        bar->SetValue(std::clamp(timer / (_reloadTime * RefillShare), 0.0f, 1.0f) * ammo);
        co_await NextFrame{};
    }
}

// Slides one block along its parent's x axis to a random place within BlockRange of the centre.
// The target is drawn once per call, and y and z head for 0.
Routine BossGatling::MoveBlock(Ref<GameObject> block) {
    const glm::vec3 target(GetScene().Services().Rng.Range(-BlockRange, BlockRange), 0.0f, 0.0f);
    while (block && glm::distance(block->GetTransform().LocalPosition(), target) > BlockArrived) {
        Transform& transform = block->GetTransform();
        const glm::vec3 position = transform.LocalPosition();
        const glm::vec3 toward = target - position;
        const float step = BlockSpeed * GetScene().GetTime().DeltaTime();
        const float distance = glm::length(toward);
        // A last step longer than the way left lands on the target instead of passing it: with
        // 0.05 to go and a step of 0.1, the block is put at the target.
        transform.SetLocalPosition(distance <= step ? target : position + toward / distance * step);
        co_await NextPhysicsTick{};
    }
}

void BossGatling::OnTick() {
    // A boss that is not fighting, whether still waiting or dead, only lets its barrel sink;
    // aiming and muzzle spin are skipped.
    if (!_isActive) {
        Droop();
        return;
    }
    if (_isReadyFire) {
        LookAtTarget();
    } else {
        Droop();
    }
    if (_isFire) {
        if (GameObject* muzzle = _shotPoint.Get()) {
            Transform& transform = muzzle->GetTransform();
            // Dividing by the shot interval ties the spin to the firing speed: the muzzle turns
            // MuzzleSpin degrees per interval, so a 0.02 second frame at a _fireRate of 0.2 turns
            // it a tenth of that.
            const float degrees = GetScene().GetTime().DeltaTime() * MuzzleSpin / _fireRate;
            transform.SetLocalRotation(transform.LocalRotation() *
                                       glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
        }
    }
}

void BossGatling::Droop() {
    if (GameObject* barrel = _barrel.Get()) {
        Transform& transform = barrel->GetTransform();
        const glm::quat current = transform.LocalRotation();
        // Each tick covers the share DroopTurn of the turn still left, so the barrel sinks quickly
        // at first and then ever more slowly.
        transform.SetLocalRotation(Slerp(current, TiltKeepingTurn(current, DroopDegrees), DroopTurn));
    }
}

void BossGatling::LookAtTarget() {
    GameObject* rotor = _rotorMain.Get();
    GameObject* barrel = _barrel.Get();
    const PlayerController* player = _player.Get();
    if (!rotor || !barrel || !player) {
        return;
    }
    Transform& rotorTransform = rotor->GetTransform();
    const glm::vec3 playerPosition = player->GetTransform().Position();
    // The player's height is replaced by the rotor's, so a player standing higher or lower does
    // not change the aim.
    const glm::vec3 aim(playerPosition.x, rotorTransform.Position().y, playerPosition.z);
    const glm::quat look = LookRotation(aim - GetTransform().Position());
    rotorTransform.SetRotation(Slerp(rotorTransform.Rotation(), look, RotorTurn));
    Transform& barrelTransform = barrel->GetTransform();
    barrelTransform.SetRotation(Slerp(barrelTransform.Rotation(), look, BarrelTurn));
    // This is the quaternion's x component, between -1 and 1, used as degrees. The barrel
    // therefore ends within one degree of level relative to its parent, with no turn of its own
    // about y or z.
    const float level = barrelTransform.Rotation().x;
    barrelTransform.SetLocalRotation(glm::angleAxis(glm::radians(level), glm::vec3(1.0f, 0.0f, 0.0f)));
}

} // namespace roomfall
