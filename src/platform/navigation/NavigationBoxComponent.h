#pragma once

#include "navigation/NavigationBox.h"
#include "scene/Component.h"

#include <glm/vec3.hpp>

namespace roomfall {

class TypeBuilder;

// A box of navigation geometry on an object: centre and full size in the object's local space,
// following the object's world position, rotation and scale.
class NavigationBoxComponent : public Component {
public:
    static void Describe(TypeBuilder& type);

    void SetBox(glm::vec3 center, glm::vec3 size) {
        _center = center;
        _size = size;
    }
    NavigationBox WorldBox() const;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

} // namespace roomfall
