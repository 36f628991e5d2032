#include "level/HazardTurn.h"

#include "platform/math/Yaw.h"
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

} // namespace roomfall
