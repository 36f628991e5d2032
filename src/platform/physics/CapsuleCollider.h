#pragma once

#include "physics/Collider.h"

namespace roomfall {

// A capsule around the centre along one local axis (Direction 0, 1, 2 for x, y, z), Height from
// end to end including the round caps. In the world the height is multiplied by the absolute
// scale along that axis and the radius by the larger absolute scale of the other two; a height
// below the diameter leaves a ball.
class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // Throws std::out_of_range for anything but 0, 1 or 2.
    void SetDirection(int direction);

    ColliderShape WorldShape() const override;

protected:
    // Content sets the direction without the setter; a wrong one is refused here.
    void OnCreate() override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace roomfall
