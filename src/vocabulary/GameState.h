#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace roomfall {

enum class GameState : std::int32_t { Menu = 0, Game = 1, Lose = 2, Win = 3 };

// The states' names in the order of their values, as content and the run's report write them.
inline constexpr std::array<const char*, 4> GameStateNameTable{"Menu", "Game", "Lose", "Win"};

// The names as a content field of this type takes them.
inline std::vector<std::string> GameStateNames() {
    return {GameStateNameTable.begin(), GameStateNameTable.end()};
}

// "Unknown" for a value outside the enumeration.
const char* GameStateName(GameState state);

} // namespace roomfall
