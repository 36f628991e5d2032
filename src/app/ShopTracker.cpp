/*
 * Finds purchases by comparing one look at the scene and store with the look before it. Observe
 * makes two independent comparisons: ObservePanel handles the cards of an open shop panel, then
 * Observe itself handles the gun states and bio rows while the menu is up. Each side keeps its
 * last look in an optional that is emptied while its shop is not showing, so the first look
 * afterwards only sets a baseline and records nothing.
 */
#include "app/ShopTracker.h"

#include "flow/GameCanvas.h"
#include "flow/LevelManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "progression/ShopBio.h"
#include "progression/ShopCardUpgrade.h"
#include "progression/ShopCardWeapon.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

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

ShopTracker::PanelLook ShopTracker::LookAtPanel(const Scene& scene) {
    PanelLook look;
    for (const ShopCardUpgrade* card : scene.FindObjectsOfType<ShopCardUpgrade>()) {
        // Cards are matched between looks by their owner's name; of two with the same name,
        // emplace keeps the first.
        look.emplace(card->Owner().Name(), CardLook{"upgrade offer", card->Limit(), card->Cost()});
    }
    for (const ShopCardWeapon* card : scene.FindObjectsOfType<ShopCardWeapon>()) {
        look.emplace(card->Owner().Name(), CardLook{card->WeaponBuy().Title, card->Limit(), card->Cost()});
    }
    return look;
}

void ShopTracker::ObservePanel(const Scene& scene) {
    const GameCanvas* canvas = scene.FindObjectOfType<GameCanvas>();
    if (!canvas || !canvas->Shop() || !canvas->Shop()->ActiveInHierarchy()) {
        // Dropping the look here keeps changes made while the panel is closed from counting as
        // sales when it opens again.
        _lastPanel.reset();
        return;
    }
    PanelLook look = LookAtPanel(scene);
    if (_lastPanel) {
        const int level = scene.Services().Store.GetInt(TotalLevelKey);
        for (const auto& [name, before] : *_lastPanel) {
            const auto now = look.find(name);
            // A limit going from 3 to 2 adds one entry at the old price; so does a drop from 3 to
            // 1, since entries count looks, not units.
            if (now == look.end() || now->second.Limit < before.Limit) {
                _purchases.push_back({level, "level", before.Item, before.Price, 0.0f});
            }
        }
    }
    _lastPanel = std::move(look);
}

void ShopTracker::Observe(const Scene& scene) {
    // Comes before the menu check, whose early return would otherwise skip the panel during a
    // level.
    ObservePanel(scene);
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
            // Only a step from 0 to 1 counts, so a gun moving between 1 and another nonzero state
            // adds nothing.
            if (before != _last->GunStates.end() && before->second == 0 && state == 1) {
                const WeaponData* gun = WeaponData::Find(scene.Services().Content, id);
                _purchases.push_back({level, "guns", gun->Title, static_cast<float>(gun->Cost), 0.0f});
            }
        }
        for (const auto& [key, row] : look.Rows) {
            const auto before = _last->Rows.find(key);
            // A row going from value 1 at price 50 to value 2 at price 80 is recorded with price
            // 50 and value 2.
            if (before != _last->Rows.end() && row.first > before->second.first) {
                _purchases.push_back({level, "bio", key, before->second.second, row.first});
            }
        }
    }
    _last = std::move(look);
}

} // namespace roomfall
