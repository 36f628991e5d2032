#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace roomfall {

class Enemy;
class EnemyController;
class GameObject;

// Marks a scene object as the body of a registered enemy, so that a hit on the body's collider
// finds its enemy at once instead of searching the rooms' registries. The enemy controller puts
// it on the body when the enemy registers and empties it when it drops the enemy; a body
// registered twice keeps its first enemy.
class EnemyBody final : public Component {
public:
    // The registered enemy whose body `object` is, or nullptr: a hit on anything else deals
    // nothing.
    static Enemy* EnemyOf(const GameObject& object);

    Enemy* GetEnemy() const { return _enemy.lock().get(); }
    // The controller that registered the enemy.
    EnemyController* Controller() const;

private:
    friend class EnemyController;

    std::weak_ptr<Enemy> _enemy;
    Ref<EnemyController> _controller;
};

} // namespace roomfall
