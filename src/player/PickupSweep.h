#pragma once

#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class Collider;
class GameObject;
class PickupMagnet;
class Scene;

// Draws in the pickups lying within the player's reach: each frame every pickup collider inside
// the radius is handed to the scene's pickup magnet, which flies it to the player.
class PickupSweep {
public:
    // Finds the scene's pickup magnet; without one the sweep does nothing.
    explicit PickupSweep(Scene& scene);

    void Sweep(GameObject& player, float radius);

private:
    Scene& _scene;
    Ref<PickupMagnet> _pickables;
    std::vector<Collider*> _swept;
};

} // namespace roomfall
