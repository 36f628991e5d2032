/*
 * Moves an object from point to point. `Step` changes the transform and `Advance` only the index,
 * so a frame calls `Step` first, then `Advance`.
 */
#include "enemies/PathFollower.h"

#include "platform/math/Rotation.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

namespace roomfall {

void PathFollower::Step(Transform& transform, float deltaTime) const {
    if (IsDone()) {
        return;
    }
    const glm::vec3 point = _path[_index];
    const glm::vec3 position = transform.Position();
    // On the point itself there is no direction to look in, so the rotation stays.
    if (point != position) {
        transform.SetRotation(LookRotation(point - position));
    }
    transform.SetPosition(MoveTowards(position, point, _speed * deltaTime));
}

bool PathFollower::Advance(const Transform& transform) {
    if (IsDone() || glm::length(_path[_index] - transform.Position()) >= ReachDistance) {
        return false;
    }
    // Passes one point per call, even when the next is just as near.
    ++_index;
    return true;
}

} // namespace roomfall
