#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace roomfall {

// How a regular enemy attacks: a blow, a shot, or a self-destructing blast.
enum class EnemyType : std::int32_t { Melee = 0, Range = 1, Explosion = 2 };
// The shot of a ranged enemy: none, a straight bullet, or an arcing shot.
enum class ProjectileType : std::int32_t { None = 0, Standard = 1, Bezier = 2 };
// Selects which of the player's damage bonuses applies.
enum class EnemyClassType : std::int32_t { Default = 0, Boss = 1 };
enum class CharacterState : std::int32_t { Idle = 0, Move = 1, Attack = 2, Stun = 3, Death = 4 };
enum class CharacterStatus : std::int32_t { None = 0, Fire = 1 };

inline std::vector<std::string> EnemyTypeNames() {
    return {"Melee", "Range", "Explosion"};
}
inline std::vector<std::string> ProjectileTypeNames() {
    return {"None", "Standard", "Bezier"};
}

} // namespace roomfall
