/*
 * Builds the numbered gun keys and tells which value type a key is stored with. Plain keys are
 * looked up in two lists, gun keys recognised by prefix and number. The same prefixes serve to
 * write and to recognise gun keys, so a changed prefix applies to both.
 */
#include "flow/SavedProgress.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace roomfall {

namespace {

constexpr std::string_view WeaponInventoryPrefix = "player_weapon_inventory_";
constexpr std::string_view WeaponLevelPrefix = "player_weapon_level_";

// A new key must join the list of its type, or `SavedKeyType` reports it as unused.
constexpr std::array IntKeys{TotalLevelKey,        LevelUIKey,     LevelKey,
                             PlayerWeaponEquipKey, PlayerLevelKey, SoundMutedKey};
constexpr std::array FloatKeys{PlayerCashKey,      PlayerBioKey,       HealthUpgradeKey, CritChanceUpgradeKey,
                               MovementUpgradeKey, BioBoostUpgradeKey, UpgradeXPKey,     DamageUpgradeKey};

// Whether the key is the prefix followed by a gun ID written exactly as std::to_string writes it.
bool IsGunKey(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) {
        return false;
    }
    const std::string_view digits = key.substr(prefix.size());
    int id = 0;
    // Fails on an empty or non-numeric ending and on a number too large for an int.
    const std::from_chars_result parsed = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Writing the ID back rejects other spellings: "07" and "7x" both parse to 7, whose text is
    // "7".
    return parsed.ec == std::errc() && std::to_string(id) == digits;
}

} // namespace

std::string WeaponInventoryKey(int id) {
    return std::string(WeaponInventoryPrefix) + std::to_string(id);
}

std::string WeaponLevelKey(int id) {
    return std::string(WeaponLevelPrefix) + std::to_string(id);
}

std::optional<StoreValueType> SavedKeyType(std::string_view key) {
    if (std::ranges::find(IntKeys, key) != IntKeys.end() || IsGunKey(key, WeaponInventoryPrefix) ||
        IsGunKey(key, WeaponLevelPrefix)) {
        return StoreValueType::Int;
    }
    if (std::ranges::find(FloatKeys, key) != FloatKeys.end()) {
        return StoreValueType::Float;
    }
    return std::nullopt;
}

} // namespace roomfall
