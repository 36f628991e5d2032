/*
 * Enters the UI component classes in the registry passed in, each under a string equal to its
 * class name. A new widget class needs its own line here to be registered with them.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"

namespace roomfall {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<TextLabel>("TextLabel");
    registry.Register<Button>("Button");
    registry.Register<UiRect>("UiRect");
    registry.Register<Image>("Image");
    registry.Register<Slider>("Slider");
    registry.Register<UiInput>("UiInput");
}

} // namespace roomfall
