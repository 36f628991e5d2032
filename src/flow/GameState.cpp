/*
 * Turns a state into its name; a value outside the four enumerators falls past the switch to
 * "Unknown".
 */
#include "flow/GameState.h"

namespace roomfall {

const char* GameStateName(GameState state) {
    switch (state) {
    case GameState::Menu:
        return "Menu";
    case GameState::Game:
        return "Game";
    case GameState::Lose:
        return "Lose";
    case GameState::Win:
        return "Win";
    }
    return "Unknown";
}

} // namespace roomfall
