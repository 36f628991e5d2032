/*
 * Looks up the scene's StartingGun system and gives its gun ID, or 0 when there is none.
 */
#include "weapons/StartingGun.h"

#include "platform/scene/Scene.h"

namespace roomfall {

int StartingGun::IDIn(const Scene& scene) {
    const auto* named = scene.GetSystem<StartingGun>();
    return named ? named->ID() : 0;
}

bool StartingGun::IsNamed(const Scene& scene) {
    return scene.GetSystem<StartingGun>() != nullptr;
}

} // namespace roomfall
