/*
 * Finds an object's room by searching upward through its parents.
 */
#include "enemies/EnemyRoom.h"

#include "platform/scene/GameObject.h"

namespace roomfall {

EnemyRoom* EnemyRoom::Nearest(const GameObject& object) {
    return object.GetComponentInParent<EnemyRoom>();
}

} // namespace roomfall
