/*
 * Looks up a state's name by its numeric value.
 */
#include "vocabulary/GameState.h"

namespace roomfall {

const char* GameStateName(GameState state) {
    // The unsigned cast turns a negative value into a huge index, so one comparison rejects both
    // ends.
    const auto index = static_cast<std::size_t>(state);
    return index < GameStateNameTable.size() ? GameStateNameTable[index] : "Unknown";
}

} // namespace roomfall
