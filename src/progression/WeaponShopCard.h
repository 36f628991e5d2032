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
// and one button whose meaning follows what the store holds: hidden behind "Unlocks at level N"
// while the gun is locked (the player's level, "player_level" + 1, below the gun's NeedLevel),
// hidden behind "Equipped" for the gun the next run starts with (the saved equipped gun when
// owned, else the gun every player has), "Equip" for another gun the player owns
// ("player_weapon_inventory_{ID}" 1 or 2, and the gun every player has), and the price for a gun
// for sale, in the no-cash colour when the cash does not cover it. Buying takes the gun's Cost off
// the cash and saves it as owned; equipping demotes every other card's gun in use to owned and
// saves the gun as equipped. After either, every card shows the store anew.
class WeaponShopCard final : public Behaviour {
public:
    // The slider maxima of the statistics.
    static constexpr float DamageScale = 100.0f;
    static constexpr float FireRateScale = 1000.0f;
    static constexpr float RangeScale = 20.0f;

    static void Describe(TypeBuilder& type);

    // The card's button: buys a gun for sale, equips an owned gun; nothing for a locked gun or the
    // gun equipped already.
    void SelectWeapon();
    // Demotes the gun from in use to owned, then refreshes the card.
    void UnequipWeapon();
    // Shows the button and notes the saved state and the player's level call for.
    void UpdateBuyInfo();
    bool IsLocked() const;
    // Saved as owned or in use, or the gun every player has.
    bool IsOwned() const;
    // Whether the next run starts with this gun, as the store holds it.
    bool IsEquipped() const;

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
