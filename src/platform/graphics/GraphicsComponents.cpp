#include "platform/graphics/GraphicsComponents.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/HitFlash.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/PopOut.h"
#include "platform/graphics/WorldText.h"
#include "platform/scene/ComponentRegistry.h"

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
