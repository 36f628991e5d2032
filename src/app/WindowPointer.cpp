/*
 * Turns SDL mouse and touch events into down, move and up calls on one pointer. Whichever of the
 * left button and a finger presses first holds the pointer until it is released, and presses of
 * the other are ignored meanwhile, so an up is sent only for a press that was passed on.
 */
#include "app/WindowPointer.h"

#include "platform/graphics/Letterbox.h"
#include "platform/input/PointerInput.h"

#include <SDL_touch.h>

namespace roomfall {

void WindowPointer::Handle(const SDL_Event& event, glm::ivec2 windowSize) {
    const Letterbox letterbox(windowSize);
    const auto mouseAt = [&](int x, int y) { return letterbox.WindowToScreen(glm::vec2(x, y)); };
    const auto fingerAt = [&](float x, float y) {
        // SDL gives finger positions as fractions of the window: 0.5 across a window 400 wide is
        // 200.
        return letterbox.WindowToScreen(glm::vec2(x, y) * glm::vec2(windowSize));
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events; without this check one touch could press
        // twice.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !_finger) {
            _mouseDown = true;
            _pointer.Down(mouseAt(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && !_finger && (_hover || _mouseDown)) {
            _pointer.Move(mouseAt(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
            _mouseDown = false;
            _pointer.Up();
        }
        break;
    case SDL_FINGERDOWN:
        if (!_finger && !_mouseDown) {
            _finger = event.tfinger.fingerId;
            _pointer.Down(fingerAt(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        // An empty `_finger` equals no ID, so fingers that were ignored when they went down stay
        // ignored.
        if (_finger == event.tfinger.fingerId) {
            _pointer.Move(fingerAt(event.tfinger.x, event.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        if (_finger == event.tfinger.fingerId) {
            _finger.reset();
            _pointer.Up();
        }
        break;
    default:
        break;
    }
}

} // namespace roomfall
