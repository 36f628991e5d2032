/*
 * Decides whether an entry of the settings store is one the game could have written, and builds
 * the names of the per-gun keys. An entry passes three checks in order: its key must be known, its
 * type must match the key's, and its value must lie in the key's range. The tables of int and
 * float keys drive these checks together with the two gun prefixes, so a key added to a table is
 * recognised without further code.
 */
#include "vocabulary/SavedProgress.h"

#include "platform/math/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace roomfall {

namespace {

constexpr std::string_view WeaponInventoryPrefix = "player_weapon_inventory_";
constexpr std::string_view WeaponLevelPrefix = "player_weapon_level_";

constexpr std::array FloatKeys{PlayerCashKey,      PlayerBioKey,       HealthUpgradeKey, CritChanceUpgradeKey,
                               MovementUpgradeKey, BioBoostUpgradeKey, UpgradeXPKey,     DamageUpgradeKey};

// Whether the key is the prefix followed by a gun ID written exactly as std::to_string writes it.
bool IsGunKey(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) {
        return false;
    }
    const std::string_view digits = key.substr(prefix.size());
    int id = 0;
    // Parsing stops at the first character that is no digit, so success alone would accept "5x";
    // writing the number back and comparing rejects that as well as "007" and "-0". An empty or
    // overflowing ID already fails in the parse.
    const std::from_chars_result parsed = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return parsed.ec == std::errc() && std::to_string(id) == digits;
}

struct IntRange {
    int Lowest;
    int Highest;
};

// Marks a range as open at the top; IntProblem then words the limit as "at least".
constexpr int NoUpperBound = std::numeric_limits<int>::max();

struct IntKeyRange {
    std::string_view Key;
    IntRange Range;
};

constexpr std::array<IntKeyRange, 6> IntKeyRanges{{
    {TotalLevelKey, {1, HighestLevel}},
    {LevelUIKey, {0, HighestLevel}},
    {LevelKey, {0, HighestLevel}},
    {PlayerWeaponEquipKey, {0, NoUpperBound}},
    {PlayerLevelKey, {0, HighestLevel - 1}},
    {SoundMutedKey, {0, 1}},
}};

constexpr IntRange GunOwnershipRange{0, 2};
constexpr IntRange GunLevelRange{0, HighestGunLevel};

// The key must already be known as an int key, as SavedKeyType reports it: the table lookup is
// dereferenced without a test for a miss.
IntRange RangeOfIntKey(std::string_view key) {
    if (IsGunKey(key, WeaponInventoryPrefix)) {
        return GunOwnershipRange;
    }
    if (IsGunKey(key, WeaponLevelPrefix)) {
        return GunLevelRange;
    }
    return std::ranges::find(IntKeyRanges, key, &IntKeyRange::Key)->Range;
}

std::string_view TypeName(StoreValueType type) {
    return type == StoreValueType::Int ? "an int" : "a float";
}

std::optional<std::string> IntProblem(std::string_view key, int value) {
    const IntRange range = RangeOfIntKey(key);
    if (value >= range.Lowest && value <= range.Highest) {
        return std::nullopt;
    }
    // TotalLevel at 0 gives "is 0; it must be from 1 to 1000", while an equipped gun of -5 gives
    // "is -5; it must be at least 0".
    const std::string allowed = range.Highest == NoUpperBound ? "at least " + std::to_string(range.Lowest)
                                                              : "from " + std::to_string(range.Lowest) +
                                                                    " to " + std::to_string(range.Highest);
    return "is " + std::to_string(value) + "; it must be " + allowed;
}

std::optional<std::string> FloatProblem(float value) {
    // Positive infinity would pass the comparison with zero, so finiteness is tested as well.
    if (std::isfinite(value) && value >= 0.0f) {
        return std::nullopt;
    }
    return "is " + ExactText(value) + "; it must be a finite number, not negative";
}

} // namespace

std::string WeaponInventoryKey(int id) {
    return std::string(WeaponInventoryPrefix) + std::to_string(id);
}

std::string WeaponLevelKey(int id) {
    return std::string(WeaponLevelPrefix) + std::to_string(id);
}

std::optional<StoreValueType> SavedKeyType(std::string_view key) {
    if (std::ranges::find(IntKeyRanges, key, &IntKeyRange::Key) != IntKeyRanges.end() ||
        IsGunKey(key, WeaponInventoryPrefix) || IsGunKey(key, WeaponLevelPrefix)) {
        return StoreValueType::Int;
    }
    if (std::ranges::find(FloatKeys, key) != FloatKeys.end()) {
        return StoreValueType::Float;
    }
    return std::nullopt;
}

std::optional<std::string> SavedEntryProblem(const StoreEntry& entry) {
    const std::optional<StoreValueType> type = SavedKeyType(entry.Key);
    if (!type) {
        return std::string("is not a key the game keeps");
    }
    // The type is settled before the value, since it selects which of the entry's two value
    // members is checked.
    if (entry.Type != *type) {
        return "holds " + std::string(TypeName(entry.Type)) + "; the game keeps " +
               std::string(TypeName(*type));
    }
    return entry.Type == StoreValueType::Int ? IntProblem(entry.Key, entry.IntValue)
                                             : FloatProblem(entry.FloatValue);
}

} // namespace roomfall
