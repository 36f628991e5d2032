/*
 * Sells one gun record: creation copies the gun's title, picture and cost onto the card, and a
 * purchase pays, saves the gun as owned and equipped, and unlocks it on the player in the scene.
 */
#include "progression/ShopCardWeapon.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <string>

namespace roomfall {

void ShopCardWeapon::Describe(TypeBuilder& type) {
    ShopCard::Describe(type);
    type.Field("_title", &ShopCardWeapon::_title)
        .Field("_icon", &ShopCardWeapon::_icon)
        .Field("_weaponBuy", &ShopCardWeapon::_weaponBuy)
        .Required();
}

void ShopCardWeapon::OnCreate() {
    if (TextLabel* title = _title.Get()) {
        title->SetText(_weaponBuy->Title);
    }
    if (TextLabel* icon = _icon.Get()) {
        icon->SetText(_weaponBuy->IconShop);
    }
    // The record's cost replaces _costValue before ShowCost, because the colouring there and the
    // later payment both read that field.
    _costValue = static_cast<float>(_weaponBuy->Cost);
    ShowCost(std::to_string(_weaponBuy->Cost));
}

void ShopCardWeapon::Buy() {
    if (CanAfford()) {
        Pay();
        SettingsStore& store = GetScene().Services().Store;
        store.SetInt(WeaponInventoryKey(_weaponBuy->ID), 1);
        store.SetInt(PlayerWeaponEquipKey, _weaponBuy->ID);
        // Without a player in the scene the purchase still stands in the store.
        if (PlayerController* player = Player()) {
            player->UnlockWeapon(_weaponBuy->ID);
        }
        --_limit;
    }
    ShopCard::Buy();
}

} // namespace roomfall
