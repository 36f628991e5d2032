/*
 * Turns one part of a hazard about the vertical and leaves the hurting to the base class, with the
 * order of the two fixed at compile time by the template argument. Init sets the drawn heading
 * after the base has scaled the speed, and ShapeAfter predicts with the same speed that Turn
 * applies each frame.
 */
#include "level/DangerTurning.h"

#include "level/HazardTurn.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace roomfall {

template <TurnOrder Order> void DangerTurning<Order>::Describe(TypeBuilder& type) {
    DangerController::Describe(type);
    type.Field("_rotatable", &DangerTurning::_rotatable);
}

template <TurnOrder Order> void DangerTurning<Order>::Init() {
    DangerController::Init();
    if (GameObject* rotatable = _rotatable.Get()) {
        TurnToDrawnHeading(*rotatable);
    }
}

template <TurnOrder Order>
ColliderShape DangerTurning<Order>::ShapeAfter(const BoxCollider& box, float seconds) const {
    const GameObject* rotatable = _rotatable.Get();
    // At 50 degrees per second, a look 0.5 seconds ahead turns the box by 25 degrees.
    return rotatable ? ShapeTurnedOn(box.WorldShape(), *rotatable, _speed * seconds) : box.WorldShape();
}

template <TurnOrder Order> void DangerTurning<Order>::OnTick() {
    if constexpr (Order == TurnOrder::TurnThenTest) {
        Turn();
        DangerController::OnTick();
    } else {
        DangerController::OnTick();
        Turn();
    }
}

template <TurnOrder Order> void DangerTurning<Order>::Turn() {
    if (GameObject* rotatable = _rotatable.Get(); rotatable && IsReady()) {
        TurnAboutVertical(*rotatable, _speed * GetScene().GetTime().DeltaTime());
    }
}

// The template's bodies are in this source file, so each order in use must be instantiated here to
// link.
template class DangerTurning<TurnOrder::TurnThenTest>;
template class DangerTurning<TurnOrder::TestThenTurn>;

} // namespace roomfall
