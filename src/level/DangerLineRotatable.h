#pragma once

#include "level/DangerController.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class GameObject;
class TypeBuilder;

// A turning bar: `_rotatable` starts at a drawn heading and turns about its own vertical axis at
// the hazard's speed in degrees per second, carrying the damage boxes with it. It turns before
// its boxes are tested, so a box hurts where it stands this frame.
class DangerLineRotatable : public DangerController {
public:
    static void Describe(TypeBuilder& type);

    void Init() override;
    // The box turned on about the turning part's vertical axis.
    ColliderShape ShapeAfter(const BoxCollider& box, float seconds) const override;
    const GameObject* TurningPart() const override { return _rotatable.Get(); }

protected:
    void OnTick() override;

private:
    Ref<GameObject> _rotatable;
};

} // namespace roomfall
