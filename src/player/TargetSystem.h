#pragma once

#include "platform/scene/Ref.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace roomfall {

class Collider;
class GameObject;
class PhysicsWorld;

// Picks what the player aims at: the nearest collider on the target layers within the radius,
// dropped when a rising ray toward it meets an obstacle on layer 0. It also sizes the range
// circle under the player, whose scale at construction stands for radius 1.
class TargetSystem {
public:
    // The ray toward a candidate leaves from this far above the player and rises by it per unit.
    static constexpr glm::vec3 RayRise{0.0f, 1.0f, 0.0f};

    TargetSystem(GameObject& t, float radius, std::uint32_t mask);

    // Chooses the target afresh, or none.
    void Execute();
    void UpdateRadius(float radius);

    Collider* Target() const;
    float Range() const { return _searchRadius; }

private:
    std::uint32_t _mask;
    GameObject& _transform;
    PhysicsWorld& _physics;
    float _searchRadius;
    Ref<Collider> _target;
    Ref<GameObject> _radiusRenderer;
    glm::vec3 _radiusRendererScaleDefault{1.0f};
    std::vector<Collider*> _found;
};

} // namespace roomfall
