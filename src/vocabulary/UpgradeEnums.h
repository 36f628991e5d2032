#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace roomfall {

// What an upgrade applies to.
enum class UpgradeVariant : std::int32_t {
    Gun = 0,
    Blastgun = 1,
    Lasergun = 2,
    Teslagun = 3,
    Flamegun = 4,
    Rocketgun = 5,
    Gigagun = 6,
    DamageBoss = 7,
    DamageEnemies = 8,
    ResistDanger = 9,
    Shop = 10
};
// What an upgrade changes; each consumer gives the effect of its pairs of variant and type.
enum class UpgradeType : std::int32_t {
    Add = 0,
    Firerate = 1,
    Damage = 2,
    Ammo = 3,
    Modify = 4,
    Range = 5,
    Chance = 6,
    Count = 7,
    Crit = 8,
    Slow = 9,
    Reload = 10
};

inline std::vector<std::string> UpgradeVariantNames() {
    return {"Gun",     "Blastgun",   "Lasergun",      "Teslagun",     "Flamegun", "Rocketgun",
            "Gigagun", "DamageBoss", "DamageEnemies", "ResistDanger", "Shop"};
}
inline std::vector<std::string> UpgradeTypeNames() {
    return {"Add",    "Firerate", "Damage", "Ammo", "Modify", "Range",
            "Chance", "Count",    "Crit",   "Slow", "Reload"};
}

} // namespace roomfall
