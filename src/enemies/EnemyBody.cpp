/*
 * Resolves a scene object to its registered enemy through the mark on it, giving nullptr without a
 * mark.
 */
#include "enemies/EnemyBody.h"

#include "enemies/EnemyController.h"
#include "platform/scene/GameObject.h"

namespace roomfall {

Enemy* EnemyBody::EnemyOf(const GameObject& object) {
    const auto* body = object.GetComponent<EnemyBody>();
    return body ? body->GetEnemy() : nullptr;
}

EnemyController* EnemyBody::Controller() const {
    return _controller.Get();
}

} // namespace roomfall
