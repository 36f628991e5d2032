#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace roomfall {

// One scripted input at a simulated time: the primary pointer going down, moving or going up at
// a screen position (game pixels, origin bottom-left, y up), a tap of another finger at a screen
// position, or a press of a named control.
struct InputEvent {
    enum class Kind { Down, Move, Up, Tap, Press };

    double Time = 0.0;
    Kind Type = Kind::Down;
    glm::vec2 Position{0.0f}; // Down, Move and Tap only
    std::string Control;      // Press only: the control's object name
    int Line = 0;             // where the event stands in its script, from 1
};

} // namespace roomfall
