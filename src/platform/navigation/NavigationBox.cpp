/*
 * Carries a local box into world space corner by corner, then derives its faces and ground test
 * from the result. FromLocal and Faces share one bit numbering of the corners, so they must change
 * together.
 */
#include "navigation/NavigationBox.h"

#include <glm/common.hpp>

namespace roomfall {

NavigationBox NavigationBox::FromLocal(const glm::mat4& world, glm::vec3 center, glm::vec3 size) {
    NavigationBox box;
    glm::vec3 half = size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        // Corner 5 is binary 101, which gives +x, -y, +z.
        glm::vec3 local = center + glm::vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                             (corner & 4) ? half.z : -half.z);
        box.Corners[corner] = glm::vec3(world * glm::vec4(local, 1.0f));
    }
    for (int axis = 0; axis < 3; ++axis) {
        box.Axes[axis] = glm::vec3(world[axis]);
    }
    box.Min = box.Max = box.Corners[0];
    for (const glm::vec3& corner : box.Corners) {
        box.Min = glm::min(box.Min, corner);
        box.Max = glm::max(box.Max, corner);
    }
    return box;
}

std::array<NavigationBox::Face, 6> NavigationBox::Faces() const {
    std::array<Face, 6> faces;
    for (int axis = 0; axis < 3; ++axis) {
        // Going base, first, both, second walks around the face without crossing it. The +x face
        // has base 1, first 2, second 4: corners 1, 3, 7, 5. Opposite faces turn the same way, so
        // Outward, not the winding, tells the facing.
        int first = 1 << ((axis + 1) % 3);
        int second = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            int base = side ? (1 << axis) : 0;
            faces[axis * 2 + side] = {{Corners[base], Corners[base | first], Corners[base | first | second],
                                       Corners[base | second]},
                                      side ? Axes[axis] : -Axes[axis]};
        }
    }
    return faces;
}

bool NavigationBox::OverlapsGround(glm::vec2 min, glm::vec2 max) const {
    // The rectangle's y holds world z, and touching edges count as overlap.
    return Min.x <= max.x && Max.x >= min.x && Min.z <= max.y && Max.z >= min.y;
}

} // namespace roomfall
