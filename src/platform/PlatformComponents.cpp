#include "platform/PlatformComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace roomfall {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<TextLabel>("TextLabel");
    registry.Register<Button>("Button");
    registry.Register<AudioSource>("AudioSource");
    RegisterPhysicsComponents(registry);
    RegisterNavigationComponents(registry);
}

} // namespace roomfall
