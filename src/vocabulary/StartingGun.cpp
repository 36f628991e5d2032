/*
 * Picks the gun a run starts with. A gun named for the session wins outright, with no look at
 * ownership or content; the saved choice must pass both checks, or gun 0 takes its place.
 */
#include "vocabulary/StartingGun.h"

#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

namespace roomfall {

int StartingGun::IDIn(const Scene& scene) {
    if (const auto* named = scene.GetSystem<StartingGun>()) {
        return named->ID();
    }
    return EquippedIn(scene.Services());
}

int StartingGun::EquippedIn(const SceneServices& services) {
    const int equipped = services.Store.GetInt(PlayerWeaponEquipKey);
    const bool owned = services.Store.GetInt(WeaponInventoryKey(equipped)) > 0;
    return owned && WeaponData::Find(services.Content, equipped) ? equipped : EveryPlayersGun;
}

} // namespace roomfall
