#pragma once

#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace roomfall {

class WeaponSystem;

// Fires a weapon system from its late tick the way the player does: nothing while the gun
// reloads, StartFire every frame while told to fire (StopFire otherwise), then the shot the
// cadence granted. Keeps the frame of every shot, counted from the first frame it drove.
class ShotDriver : public Behaviour {
public:
    void Drive(WeaponSystem& system) { _system = &system; }
    void SetFiring(bool firing) { _firing = firing; }
    const std::vector<int>& ShotFrames() const { return _shotFrames; }
    // Frames driven so far; the first one is frame 0.
    int Frame() const { return _frame; }

protected:
    void OnLateTick() override;

private:
    WeaponSystem* _system = nullptr;
    bool _firing = false;
    int _frame = -1;
    std::vector<int> _shotFrames;
};

} // namespace roomfall
