#pragma once

#include "vocabulary/EnemyEnums.h"

namespace roomfall {

class PlayerController;
class Random;

// The roll of one of the player's hits, the single home of its rules: a draw from [1, 100)
// against the critical chance, the hit multiplied when critical, and the player's bonus against
// the kind of enemy hit, which the enemy applies as the hit arrives. (The player's own damage
// reduction belongs to the hits the player takes and stays with the player.)
class DamageRoll {
public:
    // What a critical hit is multiplied by unless a gun's card changes it.
    static constexpr float CriticalScale = 2.0f;

    // Draws one number from the random source and rolls it against `chance`, in percent.
    static bool RollCritical(Random& random, float chance);
    // Whether a roll from [1, 100) is critical for a chance in percent: a chance c succeeds on
    // ceil(c) - 1 of the 99 rolls, so 0 never does and 100 always does.
    static bool IsCritical(float chance, int roll) { return chance > static_cast<float>(roll); }
    // `damage` as a hit deals it: times `scale` when critical.
    static float Dealt(float damage, bool critical, float scale) {
        return critical ? damage * scale : damage;
    }
    // `damage` raised by `percent` of itself.
    static float Raised(float damage, float percent) { return percent / 100.0f * damage + damage; }
    // A hit on an enemy of `kind` raised by the player's bonus against that kind; unchanged
    // without a player.
    static float AgainstKind(float damage, const PlayerController* player, EnemyClassType kind);
};

} // namespace roomfall
