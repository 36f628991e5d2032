/*
 * Sells upgrade offers by paying through the base card and asking the UpgradesController to open
 * one, then makes the next purchase dearer.
 */
#include "progression/ShopCardUpgrade.h"

#include "platform/math/NumberText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "progression/UpgradesController.h"

namespace roomfall {

void ShopCardUpgrade::Describe(TypeBuilder& type) {
    ShopCard::Describe(type);
    type.Field("_scaleCostPerRank", &ShopCardUpgrade::_scaleCostPerRank).Within(0, 100);
}

void ShopCardUpgrade::OnCreate() {
    ShopCard::OnCreate();
    _costDefault = _costValue;
}

void ShopCardUpgrade::Buy() {
    if (CanAfford()) {
        Pay();
        if (UpgradesController* upgrades = GetScene().FindObjectOfType<UpgradesController>(true)) {
            upgrades->ShowUpgrades();
        }
        --_limit;
        // Counted before the price is raised: from 100 with share 0.2, the first purchase adds 20,
        // the second 40.
        ++_coint;
        _costValue += _costDefault * _scaleCostPerRank * static_cast<float>(_coint);
        ShowCost(ShortestText(_costValue));
    }
    // Comes last, because it destroys the card's object once the limit is zero.
    ShopCard::Buy();
}

} // namespace roomfall
