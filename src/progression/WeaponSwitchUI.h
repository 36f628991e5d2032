#pragma once

#include "platform/scene/Behaviour.h"

#include <vector>

namespace roomfall {

class WeaponData;

// The HUD widget listing the guns carried in this level. So far it keeps the list, in order of
// acquisition; showing the active gun and cycling on a tap come with the widget itself.
class WeaponSwitchUI : public Behaviour {
public:
    // A gun joins the carried list: the weapon system's run copy, which it keeps for the run.
    void AddWeapon(WeaponData& data);

    const std::vector<WeaponData*>& Dates() const { return _dates; }

private:
    std::vector<WeaponData*> _dates;
};

} // namespace roomfall
