#pragma once

#include "physics/Collider.h"

namespace roomfall {

// A ball around the centre. Its world radius is the radius times the largest absolute axis of
// the object's world scale, so it stays round under uneven scale.
class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape WorldShape() const override;

private:
    float _radius = 0.5f;
};

} // namespace roomfall
