#pragma once

namespace roomfall {

// What the player's hits with one gun did in a run: the hits that reached a living enemy, the
// kills among them, the hits of a chain after its first, and the health the hits gave back to
// the player.
struct GunTally {
    int Hits = 0;
    int Kills = 0;
    int ChainHits = 0;
    float HealthRestored = 0.0f;
};

} // namespace roomfall
