#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

class WeaponData;

// The HUD's bar of the guns carried in this level, as the player's side sees it: the weapon
// system adds each gun it first carries, and a gun unlocked in a shop is added and shown. The gun
// bar widget implements it, so that the player reaches the HUD without knowing it.
class GunBar : public Behaviour {
public:
    // A gun joins the carried list and is shown.
    virtual void AddWeapon(WeaponData& data) = 0;
    // Shows the next carried gun and switches the player to it, as the bar's tap does.
    virtual void SwitchWeapon() = 0;
};

} // namespace roomfall
