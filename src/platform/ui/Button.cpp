/*
 * Plays the scene's tap sound and then invokes the bound calls one after another, but only while
 * the button is active and enabled; a refused press makes no sound and runs no call.
 */
#include "ui/Button.h"

#include "audio/TapSound.h"
#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"
#include "ui/UiRect.h"

namespace roomfall {

void Button::Describe(TypeBuilder& type) {
    type.Needs<UiRect>().Field("_onClick", &Button::_onClick);
}

bool Button::Press() {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    TapSound::PlayIn(GetScene());
    const ComponentRegistry& registry = GetScene().Registry();
    for (const MethodCall& call : _onClick) {
        call.Invoke(registry);
    }
    return true;
}

} // namespace roomfall
