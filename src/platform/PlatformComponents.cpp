#include "platform/PlatformComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace roomfall {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<TextLabel>("TextLabel");
    registry.Register<Button>("Button");
}

} // namespace roomfall
