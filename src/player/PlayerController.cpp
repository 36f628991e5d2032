#include "player/PlayerController.h"

#include "platform/graphics/Camera.h"
#include "platform/math/Rotation.h"
#include "platform/math/VectorMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/CharacterView.h"
#include "player/MovementSystem.h"
#include "player/RangeCircle.h"
#include "player/TargetSystem.h"
#include "progression/PickableController.h"
#include "progression/WeaponSwitchUI.h"
#include "vocabulary/FightSounds.h"
#include "vocabulary/LevelRun.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/StartingGun.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/WeaponSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace roomfall {

namespace {

constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};
constexpr float GroundCheckDistance = 1.0f;
constexpr float FootRayLift = 1.0f;
constexpr float FootRayDistance = 2.0f;

} // namespace

PlayerController::PlayerController() = default;

PlayerController::~PlayerController() = default;

void PlayerController::Describe(TypeBuilder& type) {
    CharacterController::Describe(type);
    type.Field("_footL", &PlayerController::_footL)
        .Field("_footR", &PlayerController::_footR)
        .Field("_hp", &PlayerController::_hp)
        .Within(0, 1000000.0)
        .Field("_movement", &PlayerController::_movement)
        .Within(0, 100)
        .Field("_footStepDelayDefault", &PlayerController::_footStepDelayDefault)
        .Within(0, 10);
}

void PlayerController::OnStart() {
    ReadPermanentBonuses();
    _footStepDelayMin = _footStepDelayDefault;
    _pickable = GetScene().FindObjectOfType<PickableController>();
    _radiusSprite = FindRangeCircle(Owner());

    // Targeting starts at the raw range of the gun the run starts with: the gun saved as equipped
    // when the player owns it. It starts before the gun is in hand, so that it takes the player's
    // range circle and not a disc of the gun's model.
    const WeaponData* equipped =
        WeaponData::Find(GetScene().Services().Content, StartingGun::IDIn(GetScene()));
    // Without that gun's record the weapon system stops the start at once.
    _targetSystem = std::make_unique<TargetSystem>(Owner(), equipped ? equipped->Range : 0.0f, Mask());
    _weaponSystem = std::make_unique<WeaponSystem>(Owner(), WeaponContainer());
    _movementSystem = std::make_unique<MovementSystem>(Owner(), _movement, *_weaponSystem);

    ShowMagazine(_weaponSystem->GetWeaponData());
    TakeCamera();
}

void PlayerController::ReadPermanentBonuses() {
    const SettingsStore& store = GetScene().Services().Store;
    _hp += store.GetFloat(HealthUpgradeKey) / 100.0f * BaseHealth;
    _criticalChance = store.GetFloat(CritChanceUpgradeKey);
    _movement += store.GetFloat(MovementUpgradeKey) / 100.0f * BaseMovement;
}

void PlayerController::TakeCamera() {
    _cam = Camera::Main(GetScene());
    if (!_cam) {
        return;
    }
    _cam->Owner().SetParent(nullptr);
    _camPosOffset = GetTransform().Position() - _cam->GetTransform().Position();
    _camDefaultOffset = _camPosOffset;
    _camDefaultFoV = _cam->FieldOfView();
}

void PlayerController::OnTick() {
    if (_isWait) {
        return;
    }
    _targetSystem->Execute();
    _movementSystem->Execute();
    if (!_pickable) {
        return;
    }
    GetScene().GetSystem<PhysicsWorld>()->OverlapSphere(GetTransform().Position(), _targetSystem->Range(),
                                                        Layers::PickableMask, _swept);
    for (Collider* pickup : _swept) {
        _pickable->GetPickable(Owner(), pickup->Owner());
    }
}

void PlayerController::OnPhysicsTick() {
    if (_isWait) {
        return;
    }
    _movementSystem->FixedExecute();
    FollowWithCamera();
}

void PlayerController::FollowWithCamera() {
    if (!_cam) {
        return;
    }
    Transform& camera = _cam->GetTransform();
    const glm::vec3 player = GetTransform().Position();
    // The camera keeps its height over the ground, not over the player.
    const glm::vec3 goal(player.x - _camPosOffset.x, -_camPosOffset.y, player.z - _camPosOffset.z);
    camera.SetPosition(Lerp(camera.Position(), goal, CameraFollowFactor));
    const glm::vec3 lookAt(player.x, 0.0f, player.z);
    camera.SetRotation(Slerp(camera.Rotation(), LookRotation(lookAt - camera.Position()), CameraTurnFactor));
    _cam->SetFieldOfView(Lerp(_cam->FieldOfView(), _camDefaultFoV, FieldOfViewFactor));
}

void PlayerController::OnLateTick() {
    CheckGround();
    CharacterView& view = View();
    if (_isWait) {
        view.UpdateAnimationMove(0.0f, 0.0f);
        _movementSystem->StopMovingForce();
        return;
    }
    StepWalkCycle();
    const WeaponData& data = _weaponSystem->GetWeaponData();
    if (data.AmmoMax != _shownMagazine) {
        ShowMagazine(data);
    }
    view.UpdateAmmo(data.AmmoMax - data.Ammo);
    view.UpdateAnimationMove(_movementSystem->GetMoveX(), _movementSystem->GetMoveZ());
    const Collider* target = _targetSystem->Target();
    _movementSystem->FocusTarget(target);
    if (_weaponSystem->IsReload()) {
        view.UpdateAnimationReload(_weaponSystem->ReloadTime());
        return;
    }
    DecideFiring(target);
    // The cadence may have granted a shot in this frame even though the target was just lost.
    if (_weaponSystem->IsCanShot()) {
        _weaponSystem->Shot();
        view.UpdateAnimationShot();
    }
}

void PlayerController::CheckGround() {
    const auto hit =
        GetScene().GetSystem<PhysicsWorld>()->Raycast(GetTransform().Position(), Down, GroundCheckDistance);
    _isGrounded = hit.has_value();
    if (!hit) {
        return;
    }
    const bool noGravity = hit->HitCollider->Owner().CompareTag(Tags::NoGravity);
    if (noGravity != _isGravity && _radiusSprite) {
        _radiusSprite->SetActive(!noGravity);
    }
    _isGravity = noGravity;
}

void PlayerController::StepWalkCycle() {
    if (!_isGrounded || !_movementSystem->IsWalking()) {
        _walkCycle.Stop();
        return;
    }
    // The walk clip's pace follows the walking speed; paused, the frame walks no distance.
    const FootType landed =
        _walkCycle.Advance(_movementSystem->GetSpeed() * GetScene().GetTime().DeltaTime());
    if (landed != FootType::None) {
        Footstep(landed);
    }
}

void PlayerController::DecideFiring(const Collider* target) {
    CharacterView& view = View();
    if (!target) {
        _weaponSystem->StopFire();
        view.UpdateAnimationAim(false);
        return;
    }
    const Transform& transform = GetTransform();
    const glm::vec3 toTarget = target->GetTransform().Position() - transform.Position();
    if (glm::dot(toTarget, transform.Forward()) > FireAheadDistance) {
        _weaponSystem->StartFire();
        view.UpdateAnimationAim(true);
    }
}

Collider* PlayerController::Target() const {
    return _targetSystem ? _targetSystem->Target() : nullptr;
}

void PlayerController::GetDamage(float damage, std::string_view source) {
    if (_hp <= 0.0f || _isWait) {
        return;
    }
    const float taken = damage * (1.0f - _reduceDamage / 100.0f);
    _damagePrevented += damage - taken;
    _hp -= taken;
    FightSounds::Play(GetScene(), GameSound::PlayerHurt);
    CharacterView& view = View();
    view.UpdateHealth(_hp);
    view.GetDamage();
    view.UpdateAnimationAim(false);
    if (_hp > 0.0f) {
        return;
    }
    if (_weaponSystem) {
        _weaponSystem->StopFire();
    }
    view.UpdateAnimationDead();
    _killedBy = source;
    if (auto* levelManager = GetScene().FindObjectOfType<LevelRun>()) {
        levelManager->EndGame(GameState::Lose);
    }
    _isWait = true;
}

void PlayerController::RestoreHealth(float heal) {
    // A dead player stays dead: a heal must not let a later hit end the run a second time.
    if (_isWait) {
        return;
    }
    View().RestoreHealth(heal);
    _hp = View().GetHealth();
}

void PlayerController::AddCash(float cash) {
    SettingsStore& store = GetScene().Services().Store;
    store.SetFloat(PlayerCashKey, store.GetFloat(PlayerCashKey) + cash);
    View().AddCashView();
}

void PlayerController::UseCash(float value) {
    SettingsStore& store = GetScene().Services().Store;
    store.SetFloat(PlayerCashKey, store.GetFloat(PlayerCashKey) - value);
    View().AddCashView();
}

void PlayerController::GetPickable(const Pickable& pickable) {
    View().AddResource(pickable);
}

void PlayerController::SwitchWeapon(int id) {
    _weaponSystem->SwitchWeapon(id);
    const WeaponData& data = _weaponSystem->GetWeaponData();
    UpdateWeaponStats(data);
    ShowMagazine(data);
    View().EquipWeaponAnimator();
}

void PlayerController::UnlockWeapon(int id) {
    _weaponSystem->SwitchWeapon(id);
    WeaponData& data = _weaponSystem->GetWeaponData();
    UpdateWeaponStats(data);
    ShowMagazine(data);
    if (auto* switcher = GetScene().FindObjectOfType<WeaponSwitchUI>()) {
        switcher->AddWeapon(data);
        switcher->SwitchWeapon();
    }
    View().EquipWeaponAnimator();
}

void PlayerController::ShowMagazine(const WeaponData& data) {
    _shownMagazine = data.AmmoMax;
    View().SetMaxAmmo(data.AmmoMax, data.ColorBar);
}

void PlayerController::UpdateWeaponStats(const WeaponData& data) {
    _targetSystem->UpdateRadius(data.GetModifedRange(GetScene().Services().Store));
    _weaponSystem->UpdateStats();
}

void PlayerController::Upgrade(const UpgradeData& data) {
    auto entry = std::find_if(_dates.begin(), _dates.end(), [&](const UpgradeStruct& taken) {
        return taken.Type == data.Type && taken.Variant == data.Variant;
    });
    if (entry == _dates.end()) {
        _dates.push_back({data.Variant, data.Type, 0, data.Value});
        entry = _dates.end() - 1;
    }
    ++entry->Level;
    const float bonus = data.Value * static_cast<float>(entry->Level);
    if (data.Variant == UpgradeVariant::DamageEnemies) {
        _boostDamageEnemyDefault = bonus;
    } else if (data.Variant == UpgradeVariant::DamageBoss) {
        _boostDamageEnemyBoss = bonus;
    }
}

int PlayerController::GetUpgradeLevel(const UpgradeData& data) const {
    for (const UpgradeStruct& taken : _dates) {
        if (taken.Type == data.Type && taken.Variant == data.Variant) {
            return taken.Level;
        }
    }
    return 0;
}

void PlayerController::RefeshCameraOffset(const GameObject& newPoint) {
    _camPosOffset = newPoint.GetTransform().Rotation() * _camDefaultOffset;
}

void PlayerController::Footstep(FootType foot) {
    if (_footStepDelayMin < _footStepDelayDefault || (foot != FootType::Left && foot != FootType::Right)) {
        return;
    }
    StartRoutine(FootstepRoutine(foot == FootType::Right ? _footR : _footL));
}

Routine PlayerController::FootstepRoutine(Ref<GameObject> foot) {
    const float delay = _footStepDelayMin;
    while (_footStepDelayMin > 0.0f) {
        _footStepDelayMin -= GetScene().GetTime().DeltaTime();
        co_await EndOfFrame{};
    }
    if (foot) {
        const glm::vec3 origin = foot->GetTransform().Position() + glm::vec3(0.0f, FootRayLift, 0.0f);
        const auto hit = GetScene().GetSystem<PhysicsWorld>()->Raycast(origin, -GetTransform().Up(),
                                                                       FootRayDistance, Layers::PickableMask);
        if (hit) {
            const GameObject& ground = hit->HitCollider->Owner();
            const float magnitude = _movementSystem->GetMagnitude();
            if (ground.CompareTag(Tags::Concrete)) {
                View().FootstepSound(GroundType::Default, magnitude);
            }
            if (ground.CompareTag(Tags::Nature)) {
                View().FootstepSound(GroundType::Nature, magnitude);
            }
            if (ground.CompareTag(Tags::Road)) {
                View().FootstepSound(GroundType::Road, magnitude);
            }
        }
    }
    _footStepDelayMin = delay;
}

} // namespace roomfall
