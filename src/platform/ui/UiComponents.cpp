/*
 * Ties each UI component type to a string name in the given registry; each string equals its class
 * name, so renaming a class leaves the registered name unchanged.
 */
#include "ui/UiComponents.h"

#include "scene/ComponentRegistry.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/UiInput.h"
#include "ui/UiRect.h"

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
