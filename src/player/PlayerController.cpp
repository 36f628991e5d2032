/*
 * Wires the walk, targeting, gun, footstep and pickup helpers together and carries data between
 * them. The frame tick chooses the target and reads the pointer; the late tick then uses that
 * target for facing and firing, so it relies on the frame tick having run. A gun change follows
 * one chain: swap the gun, recompute range and statistics, reset the ammo bar. The _isWait flag,
 * set on death, stops the frame and physics work and turns away further damage and healing. The
 * helpers exist only once OnStart has run.
 */
#include "player/PlayerController.h"

#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/CharacterView.h"
#include "player/GroundCheck.h"
#include "player/GunBar.h"
#include "player/MovementSystem.h"
#include "player/PickupSweep.h"
#include "player/PlayerFootsteps.h"
#include "player/RangeCircle.h"
#include "player/TargetSystem.h"
#include "player/Wallet.h"
#include "player/WeaponSystem.h"
#include "vocabulary/FightSounds.h"
#include "vocabulary/LevelRun.h"
#include "vocabulary/Pickable.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/StartingGun.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace roomfall {

// The constructor and destructor are defined here because the header only forward-declares the
// helper types, and unique_ptr needs them complete to delete them.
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
    // The bonuses must come first: the walk system below receives _movement as a plain float, so a
    // bonus added after its construction would not reach it.
    ReadPermanentBonuses();
    _pickupSweep = std::make_unique<PickupSweep>(GetScene());
    _ground = std::make_unique<GroundCheck>(FindRangeCircle(Owner()));

    // Targeting starts at the raw range of the gun the run starts with: the gun saved as equipped
    // when the player owns it. It starts before the gun is in hand, so that it takes the player's
    // range circle and not a disc of the gun's model.
    const WeaponData* equipped =
        WeaponData::Find(GetScene().Services().Content, StartingGun::IDIn(GetScene()));
    // Without that gun's record the weapon system stops the start at once.
    _targetSystem = std::make_unique<TargetSystem>(Owner(), equipped ? equipped->Range : 0.0f, Mask());
    _weaponSystem = std::make_unique<WeaponSystem>(Owner(), WeaponContainer());
    // The walk holds a reference to the weapon system, and the footsteps hold one to the walk, so
    // the three are created in this order.
    _movementSystem = std::make_unique<MovementSystem>(Owner(), _movement, *_weaponSystem);
    _footsteps = std::make_unique<PlayerFootsteps>(*this, View(), *_movementSystem, _footL, _footR,
                                                   _footStepDelayDefault);

    ShowMagazine(_weaponSystem->GetWeaponData());
    _camera.Take(GetScene(), GetTransform());
}

void PlayerController::ReadPermanentBonuses() {
    const SettingsStore& store = GetScene().Services().Store;
    // Upgrades are stored as percents of the base constants, not of the current value: a stored 20
    // adds 20 / 100 * 100 = 20 health, and a stored 10 adds 10 / 100 * 4 = 0.4 to the movement
    // speed. The critical chance is kept just as stored.
    _hp += store.GetFloat(HealthUpgradeKey) / 100.0f * BaseHealth;
    _criticalChance = store.GetFloat(CritChanceUpgradeKey);
    _movement += store.GetFloat(MovementUpgradeKey) / 100.0f * BaseMovement;
}

void PlayerController::OnTick() {
    if (_isWait) {
        return;
    }
    _targetSystem->Execute();
    _movementSystem->Execute();
    // The targeting range doubles as the pickup reach, so a gun with a longer range also draws
    // pickups in from farther away.
    _pickupSweep->Sweep(Owner(), _targetSystem->Range());
}

void PlayerController::OnPhysicsTick() {
    if (_isWait) {
        return;
    }
    _movementSystem->FixedExecute();
    _camera.Follow(GetTransform());
}

void PlayerController::OnLateTick() {
    // The ground check comes before the footsteps, which need this frame's result, and before the
    // wait test, so it goes on after death.
    _ground->Check(GetScene(), GetTransform());
    CharacterView& view = View();
    if (_isWait) {
        view.UpdateAnimationMove(0.0f, 0.0f);
        _movementSystem->StopMovingForce();
        return;
    }
    _footsteps->Walk(_ground->Grounded());
    const WeaponData& data = _weaponSystem->GetWeaponData();
    if (data.AmmoMax != _shownMagazine) {
        ShowMagazine(data);
    }
    // The view gets the difference of the two counts: with AmmoMax 30 and Ammo 12 it is told 18.
    view.UpdateAmmo(data.AmmoMax - data.Ammo);
    view.UpdateAnimationMove(_movementSystem->GetMoveX(), _movementSystem->GetMoveZ());
    const Collider* target = _targetSystem->Target();
    _movementSystem->FocusTarget(target);
    // A reload ends the tick here, before the firing decision: the firing state stays as it was
    // and no shot is taken until the reload is over.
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

// Losing the target stops the fire at once, but a target that is merely not far enough ahead
// changes nothing: fire under way goes on, and fire not yet started waits. The test measures
// distance along the facing direction, not an angle. A target 3 units away and 60 degrees off lies
// 1.5 ahead and is fired at; at 80 degrees it lies about 0.52 ahead and does not start the fire.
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

// Applies the reduction, then handles death once: later hits are turned away by the guard, so the
// run cannot be lost twice. With a reduction of 25, a hit of 20 takes 15 health and adds 5 to the
// prevented damage.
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
    // A hit can arrive before OnStart has created the weapon system, hence the check.
    if (_weaponSystem) {
        _weaponSystem->StopFire();
    }
    view.UpdateAnimationDead();
    // Set before EndGame, so that whatever the end of the run triggers can already read it. The
    // text is copied, so the caller's string need not outlive the call.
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
    // The view applies the heal and the result is read back from it, so any limit the view sets on
    // health holds here too.
    View().RestoreHealth(heal);
    _hp = View().GetHealth();
}

void PlayerController::GetPickable(const Pickable& pickable) {
    switch (pickable.Type) {
    case PIckableType::Cash:
        Wallet(GetScene()).EarnCash(pickable.Value);
        return;
    case PIckableType::Bio: {
        // The bio boost bought between levels adds its percent to every bio pickup.
        const float boost = GetScene().Services().Store.GetFloat(BioBoostUpgradeKey) / 100.0f;
        Wallet(GetScene()).EarnBio(pickable.Value + pickable.Value * boost);
        return;
    }
    case PIckableType::XP:
        View().AddXP(pickable.Value);
        return;
    case PIckableType::Matter:
    case PIckableType::Health:
        return;
    }
}

// Needs the weapon system, so it may be called only after OnStart. The record is fetched after the
// swap, because the range, statistics and ammo bar must come from the new gun.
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
    // Unlike a plain switch, an unlock also adds the gun to the gun bar and then has the bar
    // switch. A scene without a gun bar skips this.
    if (auto* switcher = GetScene().FindObjectOfType<GunBar>()) {
        switcher->AddWeapon(data);
        switcher->SwitchWeapon();
    }
    View().EquipWeaponAnimator();
}

void PlayerController::ShowMagazine(const WeaponData& data) {
    // Remembering the size lets the late tick reset the bar only when the magazine changes, not
    // every frame.
    _shownMagazine = data.AmmoMax;
    View().SetMaxAmmo(data.AmmoMax, data.ColorBar);
}

void PlayerController::UpdateWeaponStats(const WeaponData& data) {
    // The new radius also resizes the range circle and changes the reach of the pickup sweep.
    _targetSystem->UpdateRadius(data.GetModifedRange(GetScene().Services().Store));
    _weaponSystem->UpdateStats();
}

// Keeps one entry per pair of type and variant and raises its level each time the card is taken.
// The bonus is computed anew from the level instead of being added up: a card of value 5 taken for
// the third time sets 15. Variants other than the two damage ones only have their level counted
// here.
void PlayerController::Upgrade(const UpgradeData& data) {
    auto entry = std::find_if(_upgrades.begin(), _upgrades.end(), [&](const UpgradeStruct& taken) {
        return taken.Type == data.Type && taken.Variant == data.Variant;
    });
    if (entry == _upgrades.end()) {
        _upgrades.push_back({data.Variant, data.Type, 0, data.Value});
        // Adding an element can move the vector's storage, which would leave the old iterator
        // invalid, so it is taken again.
        entry = _upgrades.end() - 1;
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
    for (const UpgradeStruct& taken : _upgrades) {
        if (taken.Type == data.Type && taken.Variant == data.Variant) {
            return taken.Level;
        }
    }
    return 0;
}

void PlayerController::RefeshCameraOffset(const GameObject& newPoint) {
    _camera.TurnOffset(newPoint);
}

} // namespace roomfall
