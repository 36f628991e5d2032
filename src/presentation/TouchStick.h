#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec2.hpp>

namespace roomfall {

class TypeBuilder;
class UiRect;

// The walk's touch control drawn under the finger while it drags: the base, a disc as wide as the
// full-speed radius, centred where the drag began, and the knob at the finger, held within the
// base's rim. It shows while the pointer is held in play, from a press that did not land on a
// button, and hides as the finger lifts, while the game is stopped (paused, an offer up) and
// while its object is inactive.
class TouchStick : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

protected:
    void OnStart() override;
    void OnLateTick() override;
    void OnDisable() override { Show(false); }

private:
    void Show(bool shown);

    Ref<UiRect> _base;
    Ref<UiRect> _knob;
    // The drag began off the buttons, where it began.
    bool _dragging = false;
    glm::vec2 _start{0.0f};
};

} // namespace roomfall
