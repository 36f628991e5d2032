#include "platform/ui/Button.h"

#include "platform/audio/TapSound.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiRect.h"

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
