#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec4.hpp>

namespace roomfall {

class Slider;
class TextLabel;
class TypeBuilder;
class WeaponData;

// One gun's card in the weapon shop between levels: the gun's name, picture and base statistics,
// and one button whose meaning follows the gun's saved state ("player_weapon_inventory_{ID}"):
// hidden while the gun is locked (the player's level, "player_level" + 1, below the gun's
// NeedLevel), the price for a gun for sale, "Equip" for an owned gun, and the in-use note instead
// of a button for a gun in use. Buying takes the gun's Cost off the cash and saves it as owned;
// equipping demotes every other card's gun in use to owned and saves the gun as equipped.
class WeaponShopCard : public Behaviour {
public:
    // The slider maxima of the statistics.
    static constexpr float DamageScale = 100.0f;
    static constexpr float FireRateScale = 1000.0f;
    static constexpr float RangeScale = 20.0f;

    static void Describe(TypeBuilder& type);

    // The card's button.
    void SelectWeapon();
    // Demotes the gun from in use to owned, then refreshes the card.
    void UnequipWeapon();
    // Shows the button and notes the saved state and the player's level call for.
    void UpdateBuyInfo();

    const WeaponData& Weapon() const { return *_weaponData; }
    // The gun's saved state: 0 not owned, 1 owned, 2 in use.
    int State() const;
    // Whether the button can be seen and tapped.
    bool ButtonShown() const;
    // The price label, inside the card's button.
    const TextLabel& CostLabel() const;

protected:
    // Set up when the card is made, so that a tap before the menu's first frame finds a locked
    // gun's button already hidden.
    void OnCreate() override;

private:
    void SetState(int state);
    void ShowButton(bool shown);
    void ShowEquip();

    glm::vec4 _colorCanEquip{1.0f};
    glm::vec4 _colorCanBuy{1.0f};
    glm::vec4 _colorNoCash{1.0f, 0.3f, 0.3f, 1.0f};
    const WeaponData* _weaponData = nullptr;
    Ref<TextLabel> _weaponName;
    // The gun's pictures, drawn as text like the other icons of the game.
    Ref<TextLabel> _weaponIcon;
    Ref<TextLabel> _weaponIconShadow;
    Ref<TextLabel> _weaponDamage;
    Ref<Slider> _weaponDamageSlider;
    Ref<TextLabel> _weaponFireRate;
    Ref<Slider> _weaponFireRateSlider;
    Ref<TextLabel> _weaponRange;
    Ref<Slider> _weaponRangeSlider;
    Ref<TextLabel> _unlockInfo;
    Ref<TextLabel> _usingInfo;
    // The price or "Equip"; its parent object is the card's button.
    Ref<TextLabel> _costText;
};

} // namespace roomfall
