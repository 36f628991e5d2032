#pragma once

#include "platform/store/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace roomfall {

// The keys the game keeps in the settings store between levels and launches, and the values each may hold.

// The highest level the chain is built for. A win there plays it again rather than counting past it, so
// the number of rooms a level can have stays bounded.
inline constexpr int HighestLevel = 1000;
// The highest permanent level a gun can reach.
inline constexpr int HighestGunLevel = 1000;

// Level counters (int): TotalLevel is the level being played, from 1 to HighestLevel; LevelUI and Level
// count the levels won, from 0 to HighestLevel.
inline constexpr std::string_view TotalLevelKey = "TotalLevel";
inline constexpr std::string_view LevelUIKey = "LevelUI";
inline constexpr std::string_view LevelKey = "Level";

// Currencies (float, finite and not negative, as every float key).
inline constexpr std::string_view PlayerCashKey = "player_cash";
inline constexpr std::string_view PlayerBioKey = "player_bio";

// Guns (an ID, not negative) and the player's own level (int, 0 to HighestLevel - 1).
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
// Permanent level of the gun with this ID (int, 0 to HighestGunLevel).
std::string WeaponLevelKey(int id);

// The type the game reads and writes a key with, or nullopt for a key the game does not use. The gun
// keys count only with the ID as WeaponInventoryKey and WeaponLevelKey write it: decimal, no sign but a
// minus, no leading zeros.
std::optional<StoreValueType> SavedKeyType(std::string_view key);

// What makes this entry one the game could never have written: a key it does not use, the other type, or
// a value outside the key's range. Nullopt when the entry is fine. The text follows the key's name in a
// message ("is -5; ...").
std::optional<std::string> SavedEntryProblem(const StoreEntry& entry);

} // namespace roomfall
