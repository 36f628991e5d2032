/*
 * Keeps one run copy and one hit tally for each gun carried, and builds the gun object in hand
 * from the current copy. Construction and SwitchWeapon both go through RunCopy and then Equip,
 * which renews the gun, its cadence and the fire interval together. StartFire launches the
 * cadence, whose steps raise the shot-due flag; Shot clears the flag and fires. Copies and tallies
 * sit in two lists matched by index, so they must grow together.
 */
#include "player/WeaponSystem.h"

#include "platform/content/ContentLibrary.h"
#include "platform/scene/Scene.h"
#include "player/GunBar.h"
#include "player/PlayerGun.h"
#include "player/WeaponCadence.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/StartingGun.h"
#include "vocabulary/WeaponData.h"

#include <stdexcept>
#include <string>

namespace roomfall {

namespace {

// Called from the initialiser list, because _scene is a reference and has to be bound before the
// constructor's body runs.
Scene& SceneOf(GameObject& object) {
    Scene* scene = object.GetScene();
    if (!scene) {
        throw std::logic_error("the weapon container '" + object.Name() + "' is not in a scene");
    }
    return *scene;
}

} // namespace

WeaponSystem::WeaponSystem([[maybe_unused]] GameObject& owner, GameObject& weaponContainer)
    : _scene(SceneOf(weaponContainer)), _weaponContainer(weaponContainer) {
    _weaponData = &RunCopy(StartingGun::IDIn(_scene));
    Equip();
    if (auto* switcher = _scene.FindObjectOfType<GunBar>()) {
        switcher->AddWeapon(*_weaponData);
    }
}

WeaponSystem::~WeaponSystem() {
    // The routine refers to this system; it must not outlive it.
    if (_cadence) {
        _cadence->StopAllRoutines();
    }
}

// Each copy is held by a unique_ptr, so the reference returned stays valid when the list grows;
// _weaponData depends on that.
WeaponData& WeaponSystem::RunCopy(int id) {
    for (const auto& carried : _weapons) {
        if (carried->ID == id) {
            return *carried;
        }
    }
    const WeaponData* loaded = WeaponData::Find(_scene.Services().Content, id);
    if (!loaded) {
        throw std::runtime_error("the content has no WeaponData record with ID " + std::to_string(id));
    }
    auto copy = std::make_unique<WeaponData>(*loaded);
    // A run starts every gun with a full magazine, whatever the record says.
    copy->Ammo = 0;
    _weapons.push_back(std::move(copy));
    _tallies.push_back(std::make_unique<GunTally>());
    return *_weapons.back();
}

void WeaponSystem::Equip() {
    _scene.Services().Store.SetInt(WeaponInventoryKey(_weaponData->ID), 2);
    if (!_weaponData->WeaponPrefab) {
        throw std::runtime_error("WeaponData '" + _weaponData->RecordName() + "' has no WeaponPrefab");
    }
    GameObject& gun = _scene.Instantiate(*_weaponData->WeaponPrefab, &_weaponContainer);
    auto* weapon = gun.GetComponent<PlayerGun>();
    if (!weapon) {
        throw std::runtime_error("the WeaponPrefab of '" + _weaponData->RecordName() + "' has no Weapon");
    }
    _cadence = gun.AddComponent<WeaponCadence>();
    weapon->CountInto(TallyOf(*_weaponData));
    weapon->Starting(*_weaponData);
    // Set only after Starting has returned, so during a switch both members still refer to the old
    // gun while the new one starts.
    _gun = weapon;
    _gunObject = gun;
    RefreshFireRate();
    gun.SetActive(true);
}

void WeaponSystem::SwitchWeapon(int id) {
    // Found first, so that a gun the content lacks leaves the current gun in hand.
    WeaponData& next = RunCopy(id);
    _isCanShot = false;
    _isShooting = false;
    // The old gun goes at the end of the frame; its cadence ends now, so that it cannot step
    // beside the new gun's.
    _cadence->StopAllRoutines();
    _scene.Destroy(*_gunObject);
    _weaponData = &next;
    Equip();
}

void WeaponSystem::StartFire() {
    if (_isShooting) {
        return;
    }
    // Must come before Begin, whose first step runs at once: with the flag still false,
    // StepCadence would end the routine there.
    _isShooting = true;
    _cadence->Begin(*this);
    _gun->ShootingState(true);
}

// Leaves _isCanShot alone, so a shot that is already due stays due.
void WeaponSystem::StopFire() {
    if (!_isShooting) {
        return;
    }
    _isShooting = false;
    _gun->ShootingState(false);
}

void WeaponSystem::Shot() {
    _isCanShot = false;
    _gun->Shot();
}

void WeaponSystem::UpdateStats() {
    _gun->UpdateStats();
    RefreshFireRate();
}

const PlayerGun* WeaponSystem::InHand() const {
    return _gunObject ? _gun : nullptr;
}

// The entries refer to the live copies and tallies, so they must not be used after this system is
// gone.
std::vector<WeaponSystem::CarriedGun> WeaponSystem::CarriedGuns() const {
    std::vector<CarriedGun> carried;
    for (std::size_t index = 0; index < _weapons.size(); ++index) {
        carried.push_back({*_weapons[index], *_tallies[index]});
    }
    return carried;
}

// Matches by address, not by ID: only a run copy from _weapons is found, and a loaded record with
// the same ID throws.
GunTally& WeaponSystem::TallyOf(const WeaponData& data) {
    for (std::size_t index = 0; index < _weapons.size(); ++index) {
        if (_weapons[index].get() == &data) {
            return *_tallies[index];
        }
    }
    throw std::logic_error("the gun '" + data.RecordName() + "' is not carried");
}

bool WeaponSystem::IsReload() const {
    return _gun->IsReloading();
}

float WeaponSystem::ReloadTime() const {
    return _weaponData->ReloadTime;
}

void WeaponSystem::RefreshFireRate() {
    // Turns shots per minute into seconds per shot: a rate of 600 gives 0.1 s.
    _fireRate = 60.0f / _weaponData->GetModifedFireRate(_scene.Services().Store);
}

bool WeaponSystem::StepCadence(float& timer, float delta) {
    if (!_isShooting) {
        return false;
    }
    // A reload ends firing by itself. The flag has to drop as well, or StartFire would return
    // early and never launch a new routine.
    if (_gun->IsReloading()) {
        _isShooting = false;
        return false;
    }
    timer += delta;
    // With an interval of 0.1 s and frames of 0.04 s the timer reads 0.04, 0.08, 0.12: the third
    // step raises the flag and the timer restarts at 0. The first shot waits a full interval too.
    if (timer > _fireRate) {
        _isCanShot = true;
        timer = 0.0f;
    }
    return true;
}

} // namespace roomfall
