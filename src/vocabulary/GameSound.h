#pragma once

namespace roomfall {

// The moments of a fight the game gives a sound, told by the code where they happen.
enum class GameSound {
    // One of the player's hits lands on an enemy or a boss.
    EnemyHit,
    // An enemy's blow, shot or blast lands on the player.
    EnemyBlow,
    // The player loses health, whatever dealt it.
    PlayerHurt,
};

} // namespace roomfall
