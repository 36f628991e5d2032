#pragma once

#include <cstdint>

namespace roomfall {

// Chosen from the menu and handed out by the level manager; no rule of the game reads it yet.
enum class GameMode : std::int32_t { Standard = 0, Survival = 1 };

} // namespace roomfall
