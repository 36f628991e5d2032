#pragma once

#include "level/DangerController.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class GameObject;
class TypeBuilder;

// A turning ring: like the turning bar, `_rotatable` starts at a drawn heading and turns at the
// hazard's speed in degrees per second, but its boxes are tested before the turn, where they
// stood at the end of the last frame.
class DangerRing : public DangerController {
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
