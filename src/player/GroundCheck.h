#pragma once

#include "platform/scene/Ref.h"

namespace roomfall {

class GameObject;
class Scene;
class Transform;

// What lies under the player, checked each late tick by a short ray straight down. On ground
// tagged NoGravity the player's range circle is hidden, and shown again once the player steps off.
class GroundCheck {
public:
    static constexpr float Distance = 1.0f;

    explicit GroundCheck(GameObject* rangeCircle) : _rangeCircle(rangeCircle) {}

    void Check(Scene& scene, const Transform& player);
    // The last check found ground below.
    bool Grounded() const { return _grounded; }

private:
    Ref<GameObject> _rangeCircle;
    bool _grounded = false;
    bool _noGravity = false;
};

} // namespace roomfall
