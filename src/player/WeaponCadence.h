#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

class WeaponSystem;

// Runs the weapon system's firing cadence as a stepped routine. The weapon system puts one on
// each gun object it creates, so the routine lives no longer than the gun it times: a gun switch
// destroys the old gun, and with it any routine still waiting, before a later frame can resume
// it beside the new gun's routine.
class WeaponCadence : public Behaviour {
public:
    // Starts the cadence; its first step runs at once.
    void Begin(WeaponSystem& system);

private:
    Routine Shooting(WeaponSystem& system);
};

} // namespace roomfall
