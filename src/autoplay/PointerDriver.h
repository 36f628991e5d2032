#pragma once

#include "platform/input/InputEvent.h"

#include <glm/vec2.hpp>
#include <vector>

namespace roomfall {

// The autopilot's finger. It goes down at one point of the screen, away from every HUD control,
// and drags from there, always to whole pixels (so a recording of it is short and exact); it
// sends only what changes: a down, a move to a new pixel, an up.
class PointerDriver {
public:
    // The screen's middle: clear of the HUD's buttons, with room for a full drag each way.
    static constexpr glm::vec2 Anchor{270.0f, 480.0f};

    // Holds the pointer `drag` pixels from the anchor, going down first when it is up.
    void Drag(glm::vec2 drag, std::vector<InputEvent>& events);
    // Lifts the pointer when it is down.
    void Release(std::vector<InputEvent>& events);

    bool IsDown() const { return _down; }
    // Where the pointer is held, relative to the anchor; zero while it is up.
    glm::vec2 HeldDrag() const { return _down ? _at - Anchor : glm::vec2(0.0f); }

private:
    bool _down = false;
    glm::vec2 _at = Anchor;
};

} // namespace roomfall
