/*
 * Enters seven component types in the registry it is given, each under a string equal to its class
 * name, so renaming a class leaves its registered name as it was until the string changes too.
 */
#include "graphics/GraphicsComponents.h"

#include "graphics/Camera.h"
#include "graphics/HitFlash.h"
#include "graphics/LineRenderer.h"
#include "graphics/MeshRenderer.h"
#include "graphics/ParticleEffect.h"
#include "graphics/PopOut.h"
#include "graphics/WorldText.h"
#include "scene/ComponentRegistry.h"

namespace roomfall {

void RegisterGraphicsComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<ParticleEffect>("ParticleEffect");
    registry.Register<WorldText>("WorldText");
    registry.Register<HitFlash>("HitFlash");
    registry.Register<PopOut>("PopOut");
}

} // namespace roomfall
