/*
 * Finds an object's room by a component search up its parents.
 */
#include "vocabulary/LevelRoom.h"

#include "platform/scene/GameObject.h"

namespace roomfall {

LevelRoom* LevelRoom::Nearest(const GameObject& object) {
    return object.GetComponentInParent<LevelRoom>();
}

} // namespace roomfall
