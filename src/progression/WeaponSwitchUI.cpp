#include "progression/WeaponSwitchUI.h"

namespace roomfall {

void WeaponSwitchUI::AddWeapon(WeaponData& data) {
    _dates.push_back(&data);
}

} // namespace roomfall
