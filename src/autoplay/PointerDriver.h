#pragma once

#include "platform/input/InputEvent.h"

#include <glm/vec2.hpp>
#include <vector>

namespace roomfall {

// The autopilot's finger. It drags from one point of the screen, away from every HUD control,
// always to whole pixels (so a recording of it is short and exact), sending only what changes: a
// down, a move to a new pixel, an up. It presses controls by tapping them where they are shown.
class PointerDriver {
public:
    // The screen's middle: clear of the HUD's buttons, with room for a full drag each way.
    static constexpr glm::vec2 Anchor{270.0f, 480.0f};

    // Holds the pointer `drag` pixels from the anchor, going down first when it is up.
    void Drag(glm::vec2 drag, std::vector<InputEvent>& events);
    // Lifts the pointer when it is down.
    void Release(std::vector<InputEvent>& events);
    // Taps a screen point: lifts a held drag first, then goes down and up there, so the press
    // and the release land on the same point in frames of their own.
    void Tap(glm::vec2 point, std::vector<InputEvent>& events);

    bool IsDown() const { return _down; }
    // Where the pointer is held, relative to the anchor; zero while it is up.
    glm::vec2 HeldDrag() const { return _down ? _at - Anchor : glm::vec2(0.0f); }

private:
    bool _down = false;
    glm::vec2 _at = Anchor;
};

} // namespace roomfall
