#pragma once

namespace roomfall {

// What the player's hits with one gun did in a run: the hits that reached a living enemy, the
// kills among them, the hits of a chain after its first, the health the hits handed back to the
// player, and what of it the player gained (none at full health).
struct GunTally {
    int Hits = 0;
    int Kills = 0;
    int ChainHits = 0;
    float LifeStolen = 0.0f;
    float HealthRestored = 0.0f;
};

} // namespace roomfall
