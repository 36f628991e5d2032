#pragma once

#include "platform/scene/Ref.h"
#include "vocabulary/GunTally.h"

#include <memory>
#include <vector>

namespace roomfall {

class GameObject;
class Scene;
class PlayerGun;
class WeaponCadence;
class WeaponData;

// The gun the player carries, its firing cadence and gun switching; owned by the player's
// controller. It works on run copies of the gun records, one per gun carried in this run, kept and
// reused when the player switches back, so ammunition and upgrades never touch the loaded records.
//
// The cadence is a stepped routine that resumes once per frame, after the frame ticks and before
// the late ticks: while firing it raises the shot-due flag every interval (time beyond the
// interval is dropped), and the player's late tick fires that shot in the same frame.
class WeaponSystem {
public:
    // One gun carried in this run: its run copy and what its hits did.
    struct CarriedGun {
        const WeaponData& Data;
        const GunTally& Tally;
    };

    // Equips the gun with ID 0 under the weapon container, or the gun the session named to start
    // with (StartingGun); `owner` (the player) is not used.
    WeaponSystem(GameObject& owner, GameObject& weaponContainer);
    WeaponSystem(const WeaponSystem&) = delete;
    WeaponSystem& operator=(const WeaponSystem&) = delete;
    ~WeaponSystem();

    // Replaces the current gun by the gun with this ID; a due shot is dropped and firing stops.
    void SwitchWeapon(int id);
    // Starts the cadence unless it runs already.
    void StartFire();
    void StopFire();
    // Fires the due shot.
    void Shot();
    // Refreshes the gun's statistics and the cadence's interval.
    void UpdateStats();

    bool IsCanShot() const { return _isCanShot; }
    bool IsReload() const;
    float ReloadTime() const;
    // The run copy of the current gun's record.
    WeaponData& GetWeaponData() { return *_weaponData; }
    PlayerGun& GetGun() { return *_gun; }
    // The gun in hand; null while the first gun is still starting.
    const PlayerGun* InHand() const;
    // Every gun carried so far in this run, in the order first carried.
    std::vector<CarriedGun> CarriedGuns() const;

private:
    friend class WeaponCadence;

    // One step of the cadence with this frame's delta time; false when the routine is to end.
    bool StepCadence(float& timer, float delta);
    // The carried run copy of the gun with this ID, made from the loaded record on first use.
    WeaponData& RunCopy(int id);
    // Creates the current run copy's gun object under the weapon container and starts it.
    void Equip();
    void RefreshFireRate();
    GunTally& TallyOf(const WeaponData& data);

    Scene& _scene;
    GameObject& _weaponContainer;
    // Seconds between shots.
    float _fireRate = 0.0f;
    bool _isCanShot = false;
    bool _isShooting = false;
    WeaponData* _weaponData = nullptr;
    // The gun in hand, a component of the gun object.
    PlayerGun* _gun = nullptr;
    Ref<GameObject> _gunObject;
    Ref<WeaponCadence> _cadence;
    std::vector<std::unique_ptr<WeaponData>> _weapons;
    // One per run copy, in the same order; each gun object counts its hits into its own.
    std::vector<std::unique_ptr<GunTally>> _tallies;
};

} // namespace roomfall
