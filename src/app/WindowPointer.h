#pragma once

#include <SDL_events.h>
#include <glm/vec2.hpp>
#include <optional>

namespace roomfall {

class PointerInput;

// Feeds the game's pointer from window events: the left mouse button with the mouse's moves, or
// the first finger that touches the window. While that finger is down one more finger may tap:
// it lifts within TapSlop of where it landed, and the pointer hears a tap there while the drag
// goes on; a finger that slides farther is no tap, and further fingers are ignored. The drag ends
// when its own finger lifts. Window points are mapped onto the letterboxed game screen. Without
// `hover` the mouse's moves count only while its button is down, as a finger's do.
//
// A finger or button whose release may never come ends at once: the window losing the keyboard
// focus or the app going to the background lifts the pointer, so the character stops. A touch
// the system cancels arrives as the finger's lifting.
class WindowPointer {
public:
    // Game pixels a tapping finger may slide between landing and lifting.
    static constexpr float TapSlop = 20.0f;

    explicit WindowPointer(PointerInput& pointer, bool hover = true) : _pointer(pointer), _hover(hover) {}

    // Handles the event when it is one of the pointer's; windowSize is in the events' units.
    void Handle(const SDL_Event& event, glm::ivec2 windowSize);

private:
    // A finger other than the pointer's that may yet be a tap.
    struct TappingFinger {
        SDL_FingerID Id;
        glm::vec2 Landed;
    };

    void HandleFingerDown(SDL_FingerID finger, glm::vec2 at);
    void HandleFingerMotion(SDL_FingerID finger, glm::vec2 at);
    void HandleFingerUp(SDL_FingerID finger, glm::vec2 at);
    // Lifts whatever is down and forgets every finger.
    void LetGo();

    PointerInput& _pointer;
    bool _hover = true;
    bool _mouseDown = false;
    std::optional<SDL_FingerID> _finger;
    std::optional<TappingFinger> _tapping;
};

} // namespace roomfall
