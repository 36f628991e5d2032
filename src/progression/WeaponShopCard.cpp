/*
 * Fills a weapon shop card from its WeaponData record and runs the button that buys or equips the
 * gun. OnCreate writes the name, picture and statistics once, then UpdateBuyInfo picks the
 * button's look from the saved level, gun state and cash. The card caches none of those saved
 * values: cards share them through the SettingsStore, so after a change each affected card has to
 * be redrawn. SelectWeapon handles the tap and reaches the other cards through the scene, to
 * demote their guns or refresh their prices.
 */
#include "progression/WeaponShopCard.h"

#include "flow/CounterLabels.h"
#include "flow/SavedProgress.h"
#include "flow/SceneContract.h"
#include "platform/math/NumberText.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "weapons/WeaponData.h"

#include <string>

namespace roomfall {

namespace {

constexpr const char* EquipText = "Equip";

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

// The label takes the ready-made text and the bar takes the number, so the two can be formatted
// differently. Either reference may be empty, and the other part is still filled in.
void ShowStat(const Ref<TextLabel>& label, const Ref<Slider>& slider, const std::string& text, float maximum,
              float value) {
    SetText(label, text);
    if (Slider* bar = slider.Get()) {
        bar->SetMaxValue(maximum);
        bar->SetValue(value);
    }
}

} // namespace

// The two fields marked required, _weaponData and _costText, are the ones the methods dereference
// without a test. The other references pass through the helpers above, which skip an empty one.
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
    SetText(_unlockInfo, "Unlocks at the <color=#FFB631>" + std::to_string(gun.NeedLevel) + " lvl </color>");
    SetText(_weaponName, gun.Title);
    // A gun drawn only for the shop shows its shop picture here too.
    const std::string& icon = gun.Icon.empty() ? gun.IconShop : gun.Icon;
    SetText(_weaponIcon, icon);
    SetText(_weaponIconShadow, icon);
    // The record's base values: the card shows no gun levels.
    ShowStat(_weaponDamage, _weaponDamageSlider, ShortestText(gun.Damage), DamageScale, gun.Damage);
    // Rounding applies to the text alone, with halves going to the even neighbour, so a rate of
    // 450.5 reads 450 while the bar gets 450.5.
    ShowStat(_weaponFireRate, _weaponFireRateSlider, std::to_string(RoundHalfToEven(gun.FireRate)),
             FireRateScale, gun.FireRate);
    ShowStat(_weaponRange, _weaponRangeSlider, ShortestText(gun.Range), RangeScale, gun.Range);
    UpdateBuyInfo();
}

int WeaponShopCard::State() const {
    return GetScene().Services().Store.GetInt(WeaponInventoryKey(_weaponData->ID));
}

// A price label without a parent object counts as having no button.
bool WeaponShopCard::ButtonShown() const {
    return _costText->Owner().Parent() && _costText->Owner().Parent()->ActiveSelf();
}

void WeaponShopCard::SetState(int state) {
    GetScene().Services().Store.SetInt(WeaponInventoryKey(_weaponData->ID), state);
}

// The price label sits inside the button, so switching the parent object hides or shows both
// together.
void WeaponShopCard::ShowButton(bool shown) {
    if (GameObject* button = _costText->Owner().Parent()) {
        button->SetActive(shown);
    }
}

// Changes the text and colour only; callers decide whether the button is visible.
void WeaponShopCard::ShowEquip() {
    _costText->SetText(EquipText);
    _costText->SetColor(_colorCanEquip);
}

void WeaponShopCard::UpdateBuyInfo() {
    const SettingsStore& store = GetScene().Services().Store;
    const int level = store.GetInt(PlayerLevelKey);
    const int state = State();
    // The stored level counts from 0 and NeedLevel from 1. For NeedLevel 5, a stored 3 gives 4 < 5
    // and stays locked, while a stored 4 unlocks. This test comes before the state tests, so a
    // level that is too low hides the button even for an owned gun.
    if (level + 1 < _weaponData->NeedLevel) {
        ShowButton(false);
        ShowLabel(_unlockInfo, true);
        ShowLabel(_usingInfo, false);
    } else if (state == 2) {
        ShowButton(false);
        ShowLabel(_unlockInfo, false);
        ShowLabel(_usingInfo, true);
    } else if (state == 1) {
        ShowEquip();
        ShowButton(true);
        ShowLabel(_unlockInfo, false);
        ShowLabel(_usingInfo, false);
    } else {
        _costText->SetText(std::to_string(_weaponData->Cost) + "$");
        ShowButton(true);
        ShowLabel(_unlockInfo, false);
        ShowLabel(_usingInfo, false);
        // Cash equal to the cost is enough, which matches SelectWeapon, where only cash below the
        // cost is refused.
        const bool affordable = store.GetFloat(PlayerCashKey) >= static_cast<float>(_weaponData->Cost);
        _costText->SetColor(affordable ? _colorCanBuy : _colorNoCash);
    }
}

// Acts on the saved state: 1 equips, 0 tries to buy, and other values do nothing. The level
// requirement is not tested here; UpdateBuyInfo enforces it by hiding the button.
void WeaponShopCard::SelectWeapon() {
    SettingsStore& store = GetScene().Services().Store;
    const int state = State();
    if (state == 1) {
        for (WeaponShopCard* other : GetScene().FindObjectsOfType<WeaponShopCard>(true)) {
            if (other != this) {
                other->UnequipWeapon();
            }
        }
        store.SetInt(PlayerWeaponEquipKey, _weaponData->ID);
    } else if (state == 0) {
        const float cost = static_cast<float>(_weaponData->Cost);
        if (store.GetFloat(PlayerCashKey) < cost) {
            return;
        }
        if (auto* player = GetScene().FindObjectOfType<PlayerController>(true)) {
            player->UseCash(cost);
        }
        SetState(1);
        ShowEquip();
        // The menu's own cash counter, and the price colours of the cards the rest no longer buys.
        ShowCounters(GetScene(), Tags::CashCount, store.GetFloat(PlayerCashKey));
        // These redraws come after the payment because UpdateBuyInfo reads the cash from the store
        // again.
        for (WeaponShopCard* other : GetScene().FindObjectsOfType<WeaponShopCard>(true)) {
            if (other != this) {
                other->UpdateBuyInfo();
            }
        }
    }
}

void WeaponShopCard::UnequipWeapon() {
    if (State() == 2) {
        SetState(1);
        ShowEquip();
        ShowButton(true);
        ShowLabel(_unlockInfo, false);
        ShowLabel(_usingInfo, false);
    }
    // Runs whatever the state was, so a card whose gun was not in use is refreshed too, and the
    // level lock has the last word on the button.
    UpdateBuyInfo();
}

const TextLabel& WeaponShopCard::CostLabel() const {
    return *_costText;
}

} // namespace roomfall
