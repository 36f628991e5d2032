#pragma once

#include "platform/store/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace roomfall {

// The keys the game keeps in the settings store between levels and launches.

// Level counters (int).
inline constexpr std::string_view TotalLevelKey = "TotalLevel";
inline constexpr std::string_view LevelUIKey = "LevelUI";
inline constexpr std::string_view LevelKey = "Level";

// Currencies (float).
inline constexpr std::string_view PlayerCashKey = "player_cash";
inline constexpr std::string_view PlayerBioKey = "player_bio";

// Guns and the player's own level (int).
inline constexpr std::string_view PlayerWeaponEquipKey = "player_weapon_equip";
inline constexpr std::string_view PlayerLevelKey = "player_level";

// Whether the player has muted the game from the menu (int, 1 = muted).
inline constexpr std::string_view SoundMutedKey = "sound_muted";

// Permanent upgrades bought with bio (float, percentage points).
inline constexpr std::string_view HealthUpgradeKey = "health";
inline constexpr std::string_view CritChanceUpgradeKey = "crit chance";
inline constexpr std::string_view MovementUpgradeKey = "movement";
inline constexpr std::string_view BioBoostUpgradeKey = "bio boost";
inline constexpr std::string_view UpgradeXPKey = "UpgradeXP";
inline constexpr std::string_view DamageUpgradeKey = "damage";

// Ownership of the gun with this ID (int): 0 not owned, 1 owned, 2 in use.
std::string WeaponInventoryKey(int id);
// Permanent level of the gun with this ID (int).
std::string WeaponLevelKey(int id);

// The type the game reads and writes a key with, or nullopt for a key the game does not use. The gun
// keys count only with the ID as WeaponInventoryKey and WeaponLevelKey write it: decimal, no sign but a
// minus, no leading zeros.
std::optional<StoreValueType> SavedKeyType(std::string_view key);

} // namespace roomfall
