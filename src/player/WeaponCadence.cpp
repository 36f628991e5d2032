/*
 * Calls the weapon system's StepCadence once a frame until it returns false; each start counts its
 * time from zero.
 */
#include "player/WeaponCadence.h"

#include "platform/scene/Scene.h"
#include "player/WeaponSystem.h"

namespace roomfall {

void WeaponCadence::Begin(WeaponSystem& system) {
    StartRoutine(Shooting(system));
}

Routine WeaponCadence::Shooting(WeaponSystem& system) {
    float timer = 0.0f;
    while (system.StepCadence(timer, GetScene().GetTime().DeltaTime())) {
        co_await NextFrame{};
    }
}

} // namespace roomfall
