/*
 * Turns drags and taps into Down, Move and Up events appended to the caller's list. Drag and
 * Release share the held state; Tap ends any drag first and leaves the pointer up.
 */
#include "autoplay/PointerDriver.h"

#include <cmath>
#include <glm/common.hpp>

namespace roomfall {

glm::vec2 PointerDriver::AnchorFor(glm::vec2 size) {
    return glm::round(0.5f * size);
}

void PointerDriver::Drag(glm::vec2 screen, glm::vec2 drag, std::vector<InputEvent>& events) {
    if (!_down) {
        _anchor = AnchorFor(screen);
        InputEvent down;
        down.Type = InputEvent::Kind::Down;
        down.Position = _anchor;
        events.push_back(down);
        _down = true;
        _at = _anchor;
    }
    // The offset counts from the anchor, not from the last position, so repeating a drag sends
    // nothing new. On a 400 by 800 screen the anchor is (200, 400), and a drag of (250.4, 0)
    // rounds to x 450 and is clamped to 400.
    const glm::vec2 at = glm::clamp(glm::round(_anchor + drag), glm::vec2(0.0f), screen);
    if (at == _at) {
        return;
    }
    InputEvent move;
    move.Type = InputEvent::Kind::Move;
    move.Position = at;
    events.push_back(move);
    _at = at;
}

void PointerDriver::Release(std::vector<InputEvent>& events) {
    if (!_down) {
        return;
    }
    InputEvent up;
    up.Type = InputEvent::Kind::Up;
    events.push_back(up);
    _down = false;
    _at = _anchor;
}

void PointerDriver::Tap(glm::vec2 point, std::vector<InputEvent>& events) {
    Release(events);
    InputEvent down;
    down.Type = InputEvent::Kind::Down;
    down.Position = point;
    events.push_back(down);
    InputEvent up;
    up.Type = InputEvent::Kind::Up;
    events.push_back(up);
}

} // namespace roomfall
