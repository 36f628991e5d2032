#include "autoplay/PointerDriver.h"

#include "platform/input/ScreenSpace.h"

#include <cmath>
#include <glm/common.hpp>

namespace roomfall {

void PointerDriver::Drag(glm::vec2 drag, std::vector<InputEvent>& events) {
    const glm::vec2 at =
        glm::clamp(glm::round(Anchor + drag), glm::vec2(0.0f), glm::vec2(ScreenWidth, ScreenHeight));
    if (!_down) {
        InputEvent down;
        down.Type = InputEvent::Kind::Down;
        down.Position = Anchor;
        events.push_back(down);
        _down = true;
        _at = Anchor;
    }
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
    _at = Anchor;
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
