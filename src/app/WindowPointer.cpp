/*
 * Sorts SDL mouse, touch and window events into calls on one PointerInput. _finger and _mouseDown
 * record who holds the pointer, and at most one of them is set, so a drag has a single owner. A
 * second finger is tracked apart in _tapping and reaches the pointer only as a finished tap.
 */
#include "app/WindowPointer.h"

#include "platform/graphics/Letterbox.h"
#include "platform/input/PointerInput.h"

#include <SDL_touch.h>
#include <glm/geometric.hpp>

namespace roomfall {

void WindowPointer::Handle(const SDL_Event& event, glm::ivec2 windowSize) {
    const Letterbox letterbox(windowSize);
    const auto mouseAt = [&](int x, int y) { return letterbox.WindowToScreen(glm::vec2(x, y)); };
    const auto fingerAt = [&](float x, float y) {
        // SDL gives finger positions as fractions of the window: x 0.5 in a window 540 wide
        // becomes 270 before the letterbox mapping.
        return letterbox.WindowToScreen(glm::vec2(x, y) * glm::vec2(windowSize));
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can repeat a touch as a mouse event under SDL_TOUCH_MOUSEID; taking both would press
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
        HandleFingerDown(event.tfinger.fingerId, fingerAt(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        HandleFingerMotion(event.tfinger.fingerId, fingerAt(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        HandleFingerUp(event.tfinger.fingerId, fingerAt(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            LetGo();
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        LetGo();
        break;
    default:
        break;
    }
}

void WindowPointer::HandleFingerDown(SDL_FingerID finger, glm::vec2 at) {
    if (!_finger && !_mouseDown) {
        _finger = finger;
        _pointer.Down(at);
    } else if (!_tapping && _finger != finger) {
        // A touch made while the mouse button is down also lands here, as the button owns the
        // drag.
        _tapping = TappingFinger{finger, at};
    }
}

void WindowPointer::HandleFingerMotion(SDL_FingerID finger, glm::vec2 at) {
    if (_finger == finger) {
        _pointer.Move(at);
    } else if (_tapping && _tapping->Id == finger && glm::distance(at, _tapping->Landed) > TapSlop) {
        // Forgotten for good: sliding back within 20 pixels does not make it a tap again.
        _tapping.reset();
    }
}

void WindowPointer::HandleFingerUp(SDL_FingerID finger, glm::vec2 at) {
    if (_finger == finger) {
        _finger.reset();
        _pointer.Up();
    } else if (_tapping && _tapping->Id == finger) {
        if (glm::distance(at, _tapping->Landed) <= TapSlop) {
            _pointer.Tap(_tapping->Landed);
        }
        _tapping.reset();
    }
}

void WindowPointer::LetGo() {
    // The flags are cleared below, so focus loss followed by the background events sends one Up.
    if (_finger || _mouseDown) {
        _pointer.Up();
    }
    _finger.reset();
    _mouseDown = false;
    _tapping.reset();
}

} // namespace roomfall
