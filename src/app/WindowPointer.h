#pragma once

#include <SDL_events.h>
#include <glm/vec2.hpp>
#include <optional>

namespace roomfall {

class PointerInput;

// Feeds the game's primary pointer from window events: the left mouse button with the mouse's
// moves, or the first finger that touches the window (further fingers are ignored until it
// lifts). Window points are mapped onto the letterboxed game screen. Without `hover` the mouse's
// moves count only while its button is down, as a finger's do.
class WindowPointer {
public:
    explicit WindowPointer(PointerInput& pointer, bool hover = true) : _pointer(pointer), _hover(hover) {}

    // Handles the event when it is one of the pointer's; windowSize is in the events' units.
    void Handle(const SDL_Event& event, glm::ivec2 windowSize);

private:
    PointerInput& _pointer;
    bool _hover = true;
    bool _mouseDown = false;
    std::optional<SDL_FingerID> _finger;
};

} // namespace roomfall
