/*
 * Gives the level's states fixed numbers and declares their name lookup.
 */
#pragma once

#include <cstdint>

namespace roomfall {

enum class GameState : std::int32_t { Menu = 0, Game = 1, Lose = 2, Win = 3 };

const char* GameStateName(GameState state);

} // namespace roomfall
