#pragma once

#include "level/DangerController.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class GameObject;
class TypeBuilder;

// Whether a turning hazard turns before its boxes are tested, so that a box hurts where it stands
// this frame, or after, so that it hurts where it stood at the end of the last frame.
enum class TurnOrder { TurnThenTest, TestThenTurn };

// A turning hazard: `_rotatable` starts at a drawn heading and turns about its own vertical axis
// at the hazard's speed in degrees per second, carrying the damage boxes with it.
template <TurnOrder Order> class DangerTurning : public DangerController {
public:
    static void Describe(TypeBuilder& type);

    void Init() override;
    // The box turned on about the turning part's vertical axis.
    ColliderShape ShapeAfter(const BoxCollider& box, float seconds) const override;
    const GameObject* TurningPart() const override { return _rotatable.Get(); }

protected:
    void OnTick() override;

private:
    void Turn();

    Ref<GameObject> _rotatable;
};

extern template class DangerTurning<TurnOrder::TurnThenTest>;
extern template class DangerTurning<TurnOrder::TestThenTurn>;

// The turning bar turns first; the ring tests first.
using DangerLineRotatable = DangerTurning<TurnOrder::TurnThenTest>;
using DangerRing = DangerTurning<TurnOrder::TestThenTurn>;

} // namespace roomfall
