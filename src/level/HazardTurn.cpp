/*
 * Turns a part about its own up axis, and works out where a collider shape carried by it would
 * stand after a further turn. Both put the yaw on the right of the part's rotation, so the
 * forecast matches the turn itself.
 */
#include "level/HazardTurn.h"

#include "platform/math/Yaw.h"
#include "platform/physics/ColliderShape.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace roomfall {

void TurnAboutVertical(GameObject& rotatable, float degrees) {
    Transform& transform = rotatable.GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * YawRotation(degrees));
}

void TurnToDrawnHeading(GameObject& rotatable) {
    Random& random = rotatable.GetScene()->Services().Rng;
    TurnAboutVertical(rotatable, static_cast<float>(random.Range(0, 359)));
}

ColliderShape ShapeTurnedOn(const ColliderShape& shape, const GameObject& rotatable, float degrees) {
    const Transform& transform = rotatable.GetTransform();
    // The turn about the part's own up axis, as seen in the world.
    const glm::quat turn = transform.Rotation() * YawRotation(degrees) * glm::inverse(transform.Rotation());
    const glm::vec3 pivot = transform.Position();
    ColliderShape turned = shape;
    // The centre swings round the part's position at an unchanged distance; a centre on the pivot
    // stays where it is.
    turned.Center = pivot + turn * (shape.Center - pivot);
    turned.Rotation = turn * shape.Rotation;
    return turned;
}

} // namespace roomfall
