#pragma once

namespace roomfall {

struct GunTally;
class WeaponData;

// A gun as the player's weapon system drives it: started on a run copy of its record, told when
// firing starts and stops, fired shot by shot and refreshed after an upgrade. The guns implement
// it, so that the weapon system carries them without knowing them.
class PlayerGun {
public:
    virtual ~PlayerGun() = default;

    // Where the gun counts its hits and kills from now on.
    virtual void CountInto(GunTally& tally) = 0;
    // Starts the gun on the run copy of its record, which must outlive the gun.
    virtual void Starting(WeaponData& data) = 0;
    // Fires one round if it can; true when a round was fired.
    virtual bool Shot() = 0;
    // Refreshes the statistics after an upgrade.
    virtual void UpdateStats() = 0;
    virtual void ShootingState(bool shooting) = 0;
    virtual bool IsReloading() const = 0;
};

} // namespace roomfall
