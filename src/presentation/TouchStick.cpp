/*
 * Draws a stick for a drag that began off the buttons: the base at the point of the press, the
 * knob under the pointer but held within the rim. It moves pictures only and hands no direction to
 * the walk. Each late tick settles the drag state first and places the pictures only while they
 * show.
 */
#include "presentation/TouchStick.h"

#include "platform/input/PointerInput.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiRect.h"
#include "player/WalkStick.h"

#include <glm/geometric.hpp>

namespace roomfall {

void TouchStick::Describe(TypeBuilder& type) {
    type.Field("_base", &TouchStick::_base).Required().Field("_knob", &TouchStick::_knob).Required();
}

void TouchStick::OnStart() {
    // The rim lies where the walk reaches full speed.
    _base->SetSize(glm::vec2(2.0f * WalkStick::FullSpeedRadius));
    Show(false);
}

void TouchStick::OnLateTick() {
    const PointerInput& pointer = GetScene().Services().Pointer;
    if (pointer.PressedThisFrame()) {
        _start = pointer.Position();
        // Decided once, at the press, so a drag that later slides over a button goes on.
        _dragging = ButtonAt(GetScene(), _start) == nullptr;
    }
    if (!pointer.Held()) {
        _dragging = false;
    }
    // A time scale of zero hides the stick without ending the drag, so it returns if the pointer
    // is still held when time runs again.
    const bool shown = _dragging && GetScene().GetTime().TimeScale() > 0.0f;
    Show(shown);
    if (!shown) {
        return;
    }
    glm::vec2 drag = pointer.Position() - _start;
    const float length = glm::length(drag);
    // A drag of twice the radius is halved and keeps its direction; a drag of zero length never
    // reaches the division.
    if (length > WalkStick::FullSpeedRadius) {
        drag *= WalkStick::FullSpeedRadius / length;
    }
    _base->SetScreenPosition(_start);
    _knob->SetScreenPosition(_start + drag);
}

void TouchStick::Show(bool shown) {
    if (_base) {
        _base->Owner().SetActive(shown);
    }
    if (_knob) {
        _knob->Owner().SetActive(shown);
    }
}

} // namespace roomfall
