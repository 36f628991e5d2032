#pragma once

#include "platform/scene/Ref.h"
#include "player/GunBar.h"

#include <vector>

namespace roomfall {

class Image;
class PlayerController;
class TextLabel;
class TypeBuilder;
class WeaponData;

// The HUD widget of the guns carried in this level, in order of acquisition (the weapon system's
// run copies): it shows one gun's name and icon, its place in the list as "2|3", and, every frame,
// the shots left in its magazine as a count and a bar in the gun's colour. A tap shows the next
// gun (after the last, the first) and switches the player to it; with a single gun a tap does
// nothing. Adding a gun shows it at once but leaves the position where it was.
class WeaponSwitchUI : public GunBar {
public:
    static void Describe(TypeBuilder& type);

    // A gun joins the carried list and is shown.
    void AddWeapon(WeaponData& data) override;
    // The widget's tap.
    void SwitchWeapon() override;

    const std::vector<WeaponData*>& Weapons() const { return _weapons; }
    // The gun shown, or nullptr before the first joins.
    const WeaponData* Shown() const { return _weaponData; }
    int Index() const { return _index; }

protected:
    void OnStart() override;
    void OnTick() override;

private:
    void Show();

    Ref<TextLabel> _icon;
    Ref<TextLabel> _title;
    Ref<TextLabel> _indexUI;
    Ref<TextLabel> _ammoCount;
    Ref<Image> _ammoBar;
    Ref<PlayerController> _playerController;
    WeaponData* _weaponData = nullptr;
    int _index = 0;
    std::vector<WeaponData*> _weapons;
};

} // namespace roomfall
