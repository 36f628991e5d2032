#include "platform/PlatformComponents.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TapSound.h"
#include "platform/content/TemplateInstance.h"
#include "platform/graphics/GraphicsComponents.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"

namespace roomfall {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    RegisterUiComponents(registry);
    RegisterGraphicsComponents(registry);
    registry.Register<AudioSource>("AudioSource");
    registry.Register<TapSound>("TapSound");
    registry.Register<Animator>("Animator");
    registry.Register<TemplateInstance>("TemplateInstance");
    RegisterPhysicsComponents(registry);
    RegisterNavigationComponents(registry);
}

} // namespace roomfall
