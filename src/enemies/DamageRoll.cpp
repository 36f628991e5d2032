/*
 * Turns a chance into a critical roll and adds the player's damage bonus by enemy kind.
 */
#include "enemies/DamageRoll.h"

#include "platform/random/Random.h"
#include "player/PlayerController.h"

namespace roomfall {

bool DamageRoll::RollCritical(Random& random, float chance) {
    return IsCritical(chance, random.Range(1, 100));
}

float DamageRoll::AgainstKind(float damage, const PlayerController* player, EnemyClassType kind) {
    if (!player) {
        return damage;
    }
    // Kinds other than Boss share one bonus; 50 percent turns 20 into 30.
    const float bonus =
        kind == EnemyClassType::Boss ? player->BoostDamageEnemyBoss() : player->BoostDamageEnemyDefault();
    return Raised(damage, bonus);
}

} // namespace roomfall
