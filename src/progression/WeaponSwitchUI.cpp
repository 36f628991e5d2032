/*
 * Keeps the carried guns as a list of pointers plus one pointer to the gun on display. AddWeapon
 * and SwitchWeapon move that pointer and call Show, which writes what changes with the gun; OnTick
 * writes what changes with each shot. The widget does not own the records, so they must outlive
 * it.
 */
#include "progression/WeaponSwitchUI.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "vocabulary/WeaponData.h"

#include <string>

namespace roomfall {

void WeaponSwitchUI::Describe(TypeBuilder& type) {
    type.Field("_icon", &WeaponSwitchUI::_icon)
        .Field("_title", &WeaponSwitchUI::_title)
        .Field("_indexUI", &WeaponSwitchUI::_indexUI)
        .Field("_ammoCount", &WeaponSwitchUI::_ammoCount)
        .Field("_ammoBar", &WeaponSwitchUI::_ammoBar)
        .Method("SwitchWeapon", &WeaponSwitchUI::SwitchWeapon);
}

void WeaponSwitchUI::OnStart() {
    _playerController = GetScene().FindObjectOfType<PlayerController>(true);
}

void WeaponSwitchUI::OnTick() {
    if (!_weaponData) {
        return;
    }
    const WeaponData& gun = *_weaponData;
    // Ammo counts shots already fired: with AmmoMax 12 and Ammo 3 the bar stands at 1 - 3/12 =
    // 0.75 and the count reads 9. The casts avoid integer division, and a magazine size of 0 gives
    // an empty bar instead of a division by zero.
    if (Image* bar = _ammoBar.Get()) {
        bar->SetFillAmount(
            gun.AmmoMax > 0 ? 1.0f - static_cast<float>(gun.Ammo) / static_cast<float>(gun.AmmoMax) : 0.0f);
    }
    if (TextLabel* count = _ammoCount.Get()) {
        count->SetText(std::to_string(gun.AmmoMax - gun.Ammo));
    }
}

void WeaponSwitchUI::AddWeapon(WeaponData& data) {
    _weapons.push_back(&data);
    _weaponData = &data;
    Show();
}

void WeaponSwitchUI::SwitchWeapon() {
    // Also covers the empty list, so the modulo below never divides by zero and _weaponData is set
    // when its ID is read.
    if (_weapons.size() <= 1) {
        return;
    }
    // With three guns, position 2 goes to (2 + 1) % 3 = 0.
    _index = (_index + 1) % static_cast<int>(_weapons.size());
    _weaponData = _weapons[static_cast<std::size_t>(_index)];
    Show();
    if (!_playerController) {
        // A tap can come before the widget's first active frame, from a gun bought at once.
        _playerController = GetScene().FindObjectOfType<PlayerController>(true);
    }
    if (PlayerController* player = _playerController.Get()) {
        player->SwitchWeapon(_weaponData->ID);
    }
}

// Dereferences _weaponData unchecked, so callers set it first. A label or bar that is not assigned
// is skipped.
void WeaponSwitchUI::Show() {
    const WeaponData& gun = *_weaponData;
    if (TextLabel* title = _title.Get()) {
        title->SetText(gun.Title);
    }
    if (TextLabel* icon = _icon.Get()) {
        icon->SetText(gun.Icon);
    }
    if (TextLabel* index = _indexUI.Get()) {
        index->SetText(std::to_string(_index + 1) + "|" + std::to_string(_weapons.size()));
    }
    if (Image* bar = _ammoBar.Get()) {
        bar->SetColor(gun.ColorBar);
    }
}

} // namespace roomfall
