#pragma once

#include "scene/Behaviour.h"
#include "scene/Ref.h"

namespace roomfall {

class Button;

// Routes the primary pointer to the canvas: a tap (the pointer going down and coming up again
// over the same button) presses that button. A tap of another finger presses the button where it
// landed, while the pointer goes on with its own drag. It reads the pointer the game reads, so a
// scripted tap in a run with no window presses buttons exactly as a finger does. One is enough
// for a scene; it works while the game is paused.
class UiInput : public Behaviour {
protected:
    void OnTick() override;

private:
    // The button under the pointer when it went down.
    Ref<Button> _pressed;
};

} // namespace roomfall
