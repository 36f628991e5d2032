/*
 * Searches the player's descendants for the first cylinder or plane mesh and returns the object
 * that carries it.
 */
#include "player/RangeCircle.h"

#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"

#include <vector>

namespace roomfall {

GameObject* FindRangeCircle(const GameObject& player) {
    std::vector<MeshRenderer*> renderers;
    // Starts from the children, so a mesh on the player object itself is not considered.
    for (std::size_t index = 0; index < player.ChildCount(); ++index) {
        player.Child(index).GetComponentsInChildren(renderers);
    }
    for (MeshRenderer* renderer : renderers) {
        if (renderer->Mesh() == MeshKind::Cylinder || renderer->Mesh() == MeshKind::Plane) {
            return &renderer->Owner();
        }
    }
    return nullptr;
}

} // namespace roomfall
