/*
 * Turns a ring through the same helpers as the turning bar, but with the opposite order inside a
 * tick: the base tests the boxes first and the ring moves afterwards. The first test after Init
 * therefore happens at the drawn heading itself. The angle is the rank-scaled speed times the
 * frame time, and ShapeAfter uses the same speed over a longer time.
 */
#include "level/DangerRing.h"

#include "level/HazardTurn.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace roomfall {

void DangerRing::Describe(TypeBuilder& type) {
    DangerController::Describe(type);
    type.Field("_rotatable", &DangerRing::_rotatable);
}

void DangerRing::Init() {
    DangerController::Init();
    if (GameObject* rotatable = _rotatable.Get()) {
        TurnToDrawnHeading(*rotatable);
    }
}

ColliderShape DangerRing::ShapeAfter(const BoxCollider& box, float seconds) const {
    const GameObject* rotatable = _rotatable.Get();
    return rotatable ? ShapeTurnedOn(box.WorldShape(), *rotatable, _speed * seconds) : box.WorldShape();
}

void DangerRing::OnTick() {
    DangerController::OnTick();
    if (GameObject* rotatable = _rotatable.Get(); rotatable && IsReady()) {
        TurnAboutVertical(*rotatable, _speed * GetScene().GetTime().DeltaTime());
    }
}

} // namespace roomfall
