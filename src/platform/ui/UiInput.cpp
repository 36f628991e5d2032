/*
 * Handles the press before the release in each tick, so a pointer that goes down and up within one
 * frame still presses its button.
 */
#include "ui/UiInput.h"

#include "input/PointerInput.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/UiDrawOrder.h"

namespace roomfall {

void UiInput::OnTick() {
    const PointerInput& pointer = GetScene().Services().Pointer;
    if (pointer.PressedThisFrame()) {
        _pressed = ButtonAt(GetScene(), pointer.Position());
    }
    if (pointer.ReleasedThisFrame()) {
        Button* released = ButtonAt(GetScene(), pointer.Position());
        Button* pressed = _pressed.Get();
        _pressed = nullptr;
        // Without the null test, a press and a release both off any button would compare equal.
        if (pressed && pressed == released) {
            pressed->Press();
        }
    }
    if (const auto tap = pointer.TapThisFrame()) {
        if (Button* tapped = ButtonAt(GetScene(), *tap)) {
            tapped->Press();
        }
    }
}

} // namespace roomfall
