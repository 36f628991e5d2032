#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

// A box of navigation geometry in world space: a box given in an object's local space (centre and
// full size) carried through the object's world matrix, so it may be rotated, scaled or sheared.
struct NavigationBox {
    // One side of the box: its corners in order around it and the direction it faces.
    struct Face {
        std::array<glm::vec3, 4> Corners;
        glm::vec3 Outward;
    };

    // Corner i lies on the +x side when bit 0 of i is set, +y for bit 1, +z for bit 2.
    std::array<glm::vec3, 8> Corners{};
    // The box's local x, y and z axes in world space.
    std::array<glm::vec3, 3> Axes{};
    // The world-space bounds of the corners.
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    static NavigationBox FromLocal(const glm::mat4& world, glm::vec3 center, glm::vec3 size);

    std::array<Face, 6> Faces() const;
    // Whether the box's bounds reach into the rectangle [min, max] of the ground plane (x, z).
    bool OverlapsGround(glm::vec2 min, glm::vec2 max) const;
};

} // namespace roomfall
