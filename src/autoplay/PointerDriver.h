#pragma once

#include "platform/input/InputEvent.h"

#include <glm/vec2.hpp>
#include <vector>

namespace roomfall {

// The autopilot's finger. It drags from the middle of the scene's screen (clear of the HUD's
// buttons, with room for a full drag each way), always to whole pixels (so a recording of it is
// short and exact) and never beyond the screen's edges, sending only what changes: a down, a move
// to a new pixel, an up. It presses controls by tapping them where they are shown.
class PointerDriver {
public:
    // The whole pixel nearest the middle of a screen of `size` pixels.
    static glm::vec2 AnchorFor(glm::vec2 size);

    // Holds the pointer `drag` pixels from the anchor of a screen of `screen` pixels, going down
    // there first when it is up; a drag keeps the anchor it went down at.
    void Drag(glm::vec2 screen, glm::vec2 drag, std::vector<InputEvent>& events);
    // Lifts the pointer when it is down.
    void Release(std::vector<InputEvent>& events);
    // Taps a screen point: lifts a held drag first, then goes down and up there, so the press
    // and the release land on the same point in frames of their own.
    void Tap(glm::vec2 point, std::vector<InputEvent>& events);

    bool IsDown() const { return _down; }
    // Where the pointer is held, relative to the anchor; zero while it is up.
    glm::vec2 HeldDrag() const { return _down ? _at - _anchor : glm::vec2(0.0f); }

private:
    bool _down = false;
    glm::vec2 _anchor{0.0f};
    glm::vec2 _at{0.0f};
};

} // namespace roomfall
