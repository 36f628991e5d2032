#pragma once

#include "platform/scene/Ref.h"
#include "player/CameraFollow.h"
#include "player/CharacterController.h"
#include "vocabulary/UpgradeEnums.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

class Collider;
class GameObject;
class MovementSystem;
class GroundCheck;
class PickupSweep;
class PlayerFootsteps;
class TargetSystem;
class TypeBuilder;
class UpgradeData;
class WeaponData;
class WeaponSystem;
struct Pickable;

// The player's character and the spine of a run. It stays disabled until the run starts; on its
// first active frame it reads the permanent bonuses, creates its walk, targeting and weapon
// systems and the helpers it hosts (pickup sweep, ground check, footsteps) and takes the camera.
// Then, every frame:
// - frame tick: targeting, walking input, the pickup sweep;
// - physics tick: walking with a rigid body, turning, camera follow;
// - late tick: the ground check, the footsteps, the view, the firing decision and the shot the
//   cadence granted.
// It holds the health, this run's upgrades and the damage bonuses, and is the entry point for
// damage, healing, pickups and gun changes. Once dead it only checks the ground and keeps the walk
// animation still.
class PlayerController : public CharacterController {
public:
    // One upgrade card kind taken in this run, and how often.
    struct UpgradeStruct {
        UpgradeVariant Variant = UpgradeVariant::Gun;
        UpgradeType Type = UpgradeType::Add;
        int Level = 0;
        float Value = 0.0f;
    };

    static constexpr float BaseHealth = 100.0f;
    static constexpr float BaseMovement = 4.0f;
    // A target must lie more than this far ahead along the facing direction to be fired at.
    static constexpr float FireAheadDistance = 0.95f;

    PlayerController();
    ~PlayerController() override;

    static void Describe(TypeBuilder& type);

    // `source` names what dealt the hit (an enemy kind's record name, "Boss", a hazard's name).
    void GetDamage(float damage, std::string_view source = {});
    void RestoreHealth(float heal);
    void SetReduceDamage(float value) { _reduceDamage = value; }
    // The percent of each hit the player is spared now.
    float ReduceDamage() const { return _reduceDamage; }
    // The damage the reduction has spared the player in this run.
    float DamagePrevented() const { return _damagePrevented; }
    // The source of the hit that killed the player; empty while it lives.
    const std::string& KilledBy() const { return _killedBy; }
    // A pickup arrived: cash and bio go to the wallet, experience to the view's bar.
    void GetPickable(const Pickable& pickable);
    void SwitchWeapon(int id);
    void UnlockWeapon(int id);
    void UpdateWeaponStats(const WeaponData& data);
    void Upgrade(const UpgradeData& data);
    int GetUpgradeLevel(const UpgradeData& data) const;
    // Turns the camera's start-up offset by the rotation of the door the player passes.
    void RefeshCameraOffset(const GameObject& newPoint);
    void SetCameraFoV(float fov) { _camera.SetFieldOfView(fov); }
    // The field of view the camera eases toward.
    float CameraFoV() const { return _camera.FieldOfView(); }

    // The collider aimed at, or nullptr.
    Collider* Target() const;
    float CriticalChance() const { return _criticalChance; }
    float BoostDamageEnemyDefault() const { return _boostDamageEnemyDefault; }
    float BoostDamageEnemyBoss() const { return _boostDamageEnemyBoss; }
    bool IsWait() const { return _isWait; }
    float Health() const { return _hp; }
    float Movement() const { return _movement; }
    std::span<const UpgradeStruct> Upgrades() const { return _upgrades; }
    // Null until the run has started.
    WeaponSystem* GetWeaponSystem() const { return _weaponSystem.get(); }
    MovementSystem* GetMovementSystem() const { return _movementSystem.get(); }
    TargetSystem* GetTargetSystem() const { return _targetSystem.get(); }
    PlayerFootsteps* GetFootsteps() const { return _footsteps.get(); }

protected:
    void OnStart() override;
    void OnTick() override;
    void OnPhysicsTick() override;
    void OnLateTick() override;

private:
    void ReadPermanentBonuses();
    void DecideFiring(const Collider* target);
    // Sets the ammo bar's maximum to the gun's magazine, which magazine cards change mid-level.
    void ShowMagazine(const WeaponData& data);

    Ref<GameObject> _footL;
    Ref<GameObject> _footR;
    float _hp = BaseHealth;
    CameraFollow _camera;
    std::unique_ptr<MovementSystem> _movementSystem;
    std::unique_ptr<TargetSystem> _targetSystem;
    std::unique_ptr<WeaponSystem> _weaponSystem;
    // The magazine size the ammo bar shows as its maximum.
    int _shownMagazine = 0;
    float _movement = BaseMovement;
    float _footStepDelayDefault = 0.2f;
    bool _isWait = false;
    std::unique_ptr<GroundCheck> _ground;
    std::unique_ptr<PlayerFootsteps> _footsteps;
    std::unique_ptr<PickupSweep> _pickupSweep;
    float _criticalChance = 0.0f;
    float _reduceDamage = 0.0f;
    float _damagePrevented = 0.0f;
    std::string _killedBy;
    float _boostDamageEnemyDefault = 0.0f;
    float _boostDamageEnemyBoss = 0.0f;
    std::vector<UpgradeStruct> _upgrades;
};

} // namespace roomfall
