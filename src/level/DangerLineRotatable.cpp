/*
 * Spins one part of the hazard and lets the base class test the boxes afterwards. Init scales the
 * speed in the base before drawing the start heading, and OnTick and ShapeAfter both use that
 * scaled speed, so the forecast matches the real turn. If `_rotatable` is empty, the hazard stands
 * still but its boxes still hurt.
 */
#include "level/DangerLineRotatable.h"

#include "level/HazardTurn.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace roomfall {

void DangerLineRotatable::Describe(TypeBuilder& type) {
    DangerController::Describe(type);
    type.Field("_rotatable", &DangerLineRotatable::_rotatable);
}

void DangerLineRotatable::Init() {
    DangerController::Init();
    if (GameObject* rotatable = _rotatable.Get()) {
        TurnToDrawnHeading(*rotatable);
    }
}

ColliderShape DangerLineRotatable::ShapeAfter(const BoxCollider& box, float seconds) const {
    const GameObject* rotatable = _rotatable.Get();
    return rotatable ? ShapeTurnedOn(box.WorldShape(), *rotatable, _speed * seconds) : box.WorldShape();
}

void DangerLineRotatable::OnTick() {
    // The turn must stay ahead of the base tick; the other way round, boxes would be tested at
    // last frame's heading. At a speed of 57.5, a frame of 0.02 s turns the part by 1.15 degrees.
    if (GameObject* rotatable = _rotatable.Get(); rotatable && IsReady()) {
        TurnAboutVertical(*rotatable, _speed * GetScene().GetTime().DeltaTime());
    }
    DangerController::OnTick();
}

} // namespace roomfall
