#pragma once

#include "physics/Collider.h"

namespace roomfall {

// A box around the centre, turned with the object. Size is the full size along each local axis;
// in the world each axis is multiplied by the absolute world scale on that axis.
class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder& type);

    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size);

    ColliderShape WorldShape() const override;

private:
    glm::vec3 _size{1.0f};
};

} // namespace roomfall
