/*
 * Runs a gun's card in the weapon shop, where one button first buys the gun and, on a later tap,
 * equips it. OnCreate fills the fixed texts and the stat bars, UpdateBuyInfo works out the notes,
 * the button and the price from the store and the wallet, and SelectWeapon changes the store and
 * then refreshes the cards found in the scene. A card holds no copy of what is owned or equipped,
 * so its display is right only after a refresh that follows the change.
 */
#include "progression/WeaponShopCard.h"


#include "platform/math/NumberText.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/Wallet.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/StartingGun.h"
#include "vocabulary/WeaponData.h"

#include <string>

namespace roomfall {

namespace {

constexpr const char* EquipText = "Equip";
constexpr const char* EquippedText = "Equipped";

// An empty ref is skipped, so a card may go without this label.
void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* shown = label.Get()) {
        shown->SetText(text);
    }
}

void ShowLabel(const Ref<TextLabel>& label, bool shown) {
    if (TextLabel* note = label.Get()) {
        note->Owner().SetActive(shown);
    }
}

// Text and bar value come in separately, so the text can be rounded while the bar keeps the exact
// number, as the fire rate does.
void ShowStat(const Ref<TextLabel>& label, const Ref<Slider>& slider, const std::string& text, float maximum,
              float value) {
    SetText(label, text);
    if (Slider* bar = slider.Get()) {
        bar->SetMaxValue(maximum);
        bar->SetValue(value);
    }
}

} // namespace

void WeaponShopCard::Describe(TypeBuilder& type) {
    type.Field("_colorCanEquip", &WeaponShopCard::_colorCanEquip)
        .Field("_colorCanBuy", &WeaponShopCard::_colorCanBuy)
        .Field("_colorNoCash", &WeaponShopCard::_colorNoCash)
        .Field("_weaponData", &WeaponShopCard::_weaponData)
        .Required()
        .Field("_weaponName", &WeaponShopCard::_weaponName)
        .Field("_weaponIcon", &WeaponShopCard::_weaponIcon)
        .Field("_weaponIconShadow", &WeaponShopCard::_weaponIconShadow)
        .Field("_weaponDamage", &WeaponShopCard::_weaponDamage)
        .Field("_weaponDamageSlider", &WeaponShopCard::_weaponDamageSlider)
        .Field("_weaponFireRate", &WeaponShopCard::_weaponFireRate)
        .Field("_weaponFireRateSlider", &WeaponShopCard::_weaponFireRateSlider)
        .Field("_weaponRange", &WeaponShopCard::_weaponRange)
        .Field("_weaponRangeSlider", &WeaponShopCard::_weaponRangeSlider)
        .Field("_unlockInfo", &WeaponShopCard::_unlockInfo)
        .Field("_usingInfo", &WeaponShopCard::_usingInfo)
        .Field("_costText", &WeaponShopCard::_costText)
        .Required()
        .Method("SelectWeapon", &WeaponShopCard::SelectWeapon);
}

void WeaponShopCard::OnCreate() {
    const WeaponData& gun = *_weaponData;
    SetText(_unlockInfo, "Unlocks at level <color=#FFB631>" + std::to_string(gun.NeedLevel) + "</color>");
    SetText(_usingInfo, EquippedText);
    SetText(_weaponName, gun.Title);
    // A gun drawn only for the shop shows its shop picture here too.
    const std::string& icon = gun.Icon.empty() ? gun.IconShop : gun.Icon;
    SetText(_weaponIcon, icon);
    SetText(_weaponIconShadow, icon);
    // The record's base values: the card shows no gun levels.
    ShowStat(_weaponDamage, _weaponDamageSlider, ShortestText(gun.Damage), DamageScale, gun.Damage);
    ShowStat(_weaponFireRate, _weaponFireRateSlider, std::to_string(RoundHalfToEven(gun.FireRate)),
             FireRateScale, gun.FireRate);
    ShowStat(_weaponRange, _weaponRangeSlider, ShortestText(gun.Range), RangeScale, gun.Range);
    UpdateBuyInfo();
}

// Numbers above 0 mean owned: a purchase writes 1, and UnequipWeapon lowers a 2 to 1.
int WeaponShopCard::State() const {
    return GetScene().Services().Store.GetInt(WeaponInventoryKey(_weaponData->ID));
}

bool WeaponShopCard::ButtonShown() const {
    // The button is the parent object of the price label; a label without a parent counts as no
    // button shown.
    return _costText->Owner().Parent() && _costText->Owner().Parent()->ActiveSelf();
}

void WeaponShopCard::SetState(int state) {
    GetScene().Services().Store.SetInt(WeaponInventoryKey(_weaponData->ID), state);
}

void WeaponShopCard::ShowButton(bool shown) {
    if (GameObject* button = _costText->Owner().Parent()) {
        button->SetActive(shown);
    }
}

void WeaponShopCard::ShowEquip() {
    _costText->SetText(EquipText);
    _costText->SetColor(_colorCanEquip);
}

bool WeaponShopCard::IsLocked() const {
    // The stored level is compared one higher than it is saved: for a NeedLevel of 5, a stored 3
    // is locked (4 < 5) and a stored 4 is open.
    return GetScene().Services().Store.GetInt(PlayerLevelKey) + 1 < _weaponData->NeedLevel;
}

bool WeaponShopCard::IsOwned() const {
    // The gun with this ID is owned whatever its saved number, so it can be equipped without a
    // purchase.
    return State() > 0 || _weaponData->ID == StartingGun::EveryPlayersGun;
}

bool WeaponShopCard::IsEquipped() const {
    // The answer comes from StartingGun and not from this gun's own saved number, so State alone
    // does not tell whether the gun is equipped.
    return StartingGun::EquippedIn(GetScene().Services()) == _weaponData->ID;
}

void WeaponShopCard::UpdateBuyInfo() {
    const bool locked = IsLocked();
    // Locked goes before equipped, so at most one of the two notes shows, and the button shows
    // only when neither does.
    const bool equipped = !locked && IsEquipped();
    ShowButton(!locked && !equipped);
    ShowLabel(_unlockInfo, locked);
    ShowLabel(_usingInfo, equipped);
    if (locked || equipped) {
        return;
    }
    if (IsOwned()) {
        ShowEquip();
        return;
    }
    _costText->SetText(std::to_string(_weaponData->Cost) + "$");
    // Cash equal to the price is enough, as in SelectWeapon, so the colour agrees with what a tap
    // will do.
    const bool affordable = Wallet(GetScene()).Cash() >= static_cast<float>(_weaponData->Cost);
    _costText->SetColor(affordable ? _colorCanBuy : _colorNoCash);
}

void WeaponShopCard::SelectWeapon() {
    // Both conditions are read afresh, so a call that reaches a card with a hidden button changes
    // nothing.
    if (IsLocked() || IsEquipped()) {
        return;
    }
    SettingsStore& store = GetScene().Services().Store;
    if (IsOwned()) {
        // The other cards give up a saved 2 before the new ID is written. Their refresh inside
        // UnequipWeapon still sees the old gun as equipped, which is why the loop at the end of
        // this method is needed too.
        for (WeaponShopCard* other : GetScene().FindObjectsOfType<WeaponShopCard>(true)) {
            if (other != this) {
                other->UnequipWeapon();
            }
        }
        store.SetInt(PlayerWeaponEquipKey, _weaponData->ID);
    } else {
        const float cost = static_cast<float>(_weaponData->Cost);
        Wallet wallet(GetScene());
        // Too little cash leaves before anything is written, so there is nothing to flush or
        // refresh.
        if (wallet.Cash() < cost) {
            return;
        }
        wallet.SpendCash(cost);
        // A purchase marks the gun as owned but does not equip it; the refresh below turns the
        // button from the price to the equip text, and equipping takes another tap.
        SetState(1);
    }
    // A purchase in the menu is made durable at once.
    store.Flush();
    // Every card shows the store as it is now: the gun equipped, and the prices the cash left
    // still covers.
    for (WeaponShopCard* card : GetScene().FindObjectsOfType<WeaponShopCard>(true)) {
        card->UpdateBuyInfo();
    }
}

void WeaponShopCard::UnequipWeapon() {
    // Only a 2 is lowered. Writing 1 without this test would make a gun that was never bought
    // count as owned.
    if (State() == 2) {
        SetState(1);
    }
    UpdateBuyInfo();
}

const TextLabel& WeaponShopCard::CostLabel() const {
    return *_costText;
}

} // namespace roomfall
