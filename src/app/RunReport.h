#pragma once

#include "app/LevelTracker.h"
#include "app/ShopTracker.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace roomfall {

class Scene;
class SettingsStore;
struct AnalyticsReport;

// The JSON summary of a headless run: the game's state, the level counters, every key of the
// store, the analytics reports sent, and how long the run went. The fight counts the rooms
// standing in `scene` and those of its level `cleared` away.
nlohmann::json MakeRunReport(Scene& scene, const SettingsStore& store,
                             const std::vector<AnalyticsReport>& reports, std::uint64_t frames,
                             double seconds, const ClearedRoomsTally& cleared);

// One entry per level played: its number, result (null for a level the run stopped in), seconds,
// rooms entered by kind, the health the player lost in it (in all and by the kind of the room it was
// lost in), what dealt a lost level's killing blow, the HUD row's blocks at its end, the store's cash
// and bio then and as the level started, its pickups, the experience bar and the upgrades taken.
nlohmann::json PlayedLevelsReport(const std::vector<LevelTracker::Level>& levels);

// The hits hazards dealt in the levels played, in all and by hazard kind: how many and their
// damage before the player's damage reduction.
nlohmann::json HazardsReport(const std::vector<LevelTracker::Level>& levels);

// The menu's purchases in the order made: level, shop ("guns" or "bio"), item, price, and a bio
// row's value after the purchase.
nlohmann::json ShopsReport(const std::vector<ShopTracker::Purchase>& purchases);

// The store's gun states: the equipped gun's ID, and for every gun of the content its title, ID and
// saved state ("not owned", "owned", "in use").
nlohmann::json WeaponStatesReport(const Scene& scene, const SettingsStore& store);

} // namespace roomfall
