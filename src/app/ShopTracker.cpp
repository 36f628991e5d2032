#include "app/ShopTracker.h"

#include "flow/LevelManager.h"
#include "flow/SavedProgress.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "progression/ShopBio.h"
#include "weapons/WeaponData.h"

namespace roomfall {

ShopTracker::Look ShopTracker::LookAt(const Scene& scene) {
    const SettingsStore& store = scene.Services().Store;
    Look look;
    for (const WeaponData* gun : scene.Services().Content.Records<WeaponData>()) {
        look.GunStates.emplace(gun->ID, store.GetInt(WeaponInventoryKey(gun->ID)));
    }
    for (const ShopBio* row : scene.FindObjectsOfType<ShopBio>()) {
        look.Rows.emplace(row->UpgradeName(), std::pair{store.GetFloat(row->UpgradeName()), row->Cost()});
    }
    return look;
}

void ShopTracker::Observe(const Scene& scene) {
    const LevelManager* manager = scene.FindObjectOfType<LevelManager>(true);
    if (!manager || manager->GetState() != GameState::Menu) {
        _last.reset();
        return;
    }
    Look look = LookAt(scene);
    if (_last) {
        const SettingsStore& store = scene.Services().Store;
        const int level = store.GetInt(TotalLevelKey);
        for (const auto& [id, state] : look.GunStates) {
            const auto before = _last->GunStates.find(id);
            if (before != _last->GunStates.end() && before->second == 0 && state == 1) {
                const WeaponData* gun = WeaponData::Find(scene.Services().Content, id);
                _purchases.push_back({level, "guns", gun->Title, static_cast<float>(gun->Cost), 0.0f});
            }
        }
        for (const auto& [key, row] : look.Rows) {
            const auto before = _last->Rows.find(key);
            if (before != _last->Rows.end() && row.first > before->second.first) {
                _purchases.push_back({level, "bio", key, before->second.second, row.first});
            }
        }
    }
    _last = std::move(look);
}

} // namespace roomfall
