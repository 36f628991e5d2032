#pragma once

namespace roomfall {

// Which of the two kinds of sound a voice is. Game sounds belong to the world (shots, steps,
// hits) and hold while the game's audio is paused, as on the end screen or while an upgrade offer
// stops the game. Interface sounds answer the player (taps, chimes, stings, music) and go on
// through that pause. Muting silences both.
enum class AudioChannel { Game, Interface };

} // namespace roomfall
