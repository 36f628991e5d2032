/*
 * Fills the registry passed in with the engine's component types, each under a text name. The
 * audio, animation and template types are registered here directly, while the UI, graphics,
 * physics and navigation groups are added through their own functions.
 */
#include "PlatformComponents.h"

#include "animation/Animator.h"
#include "audio/AudioSource.h"
#include "audio/TapSound.h"
#include "content/TemplateInstance.h"
#include "graphics/GraphicsComponents.h"
#include "navigation/NavigationComponents.h"
#include "physics/PhysicsComponents.h"
#include "scene/ComponentRegistry.h"
#include "ui/UiComponents.h"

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
