/*
 * Counts each driven frame, reloads included, and after StartFire or StopFire takes the shot if
 * the system grants one.
 */
#include "weapons/ShotDriver.h"

#include "player/WeaponSystem.h"

namespace roomfall {

void ShotDriver::OnLateTick() {
    if (!_system) {
        return;
    }
    ++_frame;
    if (_system->IsReload()) {
        return;
    }
    _firing ? _system->StartFire() : _system->StopFire();
    if (_system->IsCanShot()) {
        _system->Shot();
        _shotFrames.push_back(_frame);
    }
}

} // namespace roomfall
