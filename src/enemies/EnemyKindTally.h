#pragma once

namespace roomfall {

class EnemyData;

// What the enemies of one kind in one room have been through: how many died, the damage they
// took from the player (bonuses included) and the damage they dealt to the player (before the
// player's own damage reduction).
struct EnemyKindTally {
    // Null for bosses, which have no record.
    const EnemyData* Kind = nullptr;
    int Killed = 0;
    float DamageTaken = 0.0f;
    float DamageToPlayer = 0.0f;
};

} // namespace roomfall
