/*
 * Hands each pickup collider found around the player to the scene's magnet, which is looked up
 * once, at construction.
 */
#include "player/PickupSweep.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/PickupMagnet.h"
#include "vocabulary/SceneContract.h"

namespace roomfall {

PickupSweep::PickupSweep(Scene& scene) : _scene(scene), _pickables(scene.FindObjectOfType<PickupMagnet>()) {
}

void PickupSweep::Sweep(GameObject& player, float radius) {
    if (!_pickables) {
        return;
    }
    // The result list is a member, so no new vector has to be built for each frame's query.
    _scene.GetSystem<PhysicsWorld>()->OverlapSphere(player.GetTransform().Position(), radius,
                                                    Layers::PickableMask, _swept);
    for (Collider* pickup : _swept) {
        _pickables->GetPickable(player, pickup->Owner());
    }
}

} // namespace roomfall
