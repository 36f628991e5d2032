#pragma once

#include "progression/ShopCard.h"

namespace roomfall {

class WeaponData;

// A shop card that sells a gun at the gun's own price: the gun is saved as owned and equipped and
// the player switches to it at once.
class ShopCardWeapon final : public ShopCard {
public:
    static void Describe(TypeBuilder& type);

    void Buy() override;

    const WeaponData& WeaponBuy() const { return *_weaponBuy; }

protected:
    // Set up when the card is made, so that a tap in the very frame the panel opens already pays
    // the gun's price.
    void OnCreate() override;

private:
    Ref<TextLabel> _title;
    // The gun's shop picture, drawn as text like the other icons of the game.
    Ref<TextLabel> _icon;
    const WeaponData* _weaponBuy = nullptr;
};

} // namespace roomfall
