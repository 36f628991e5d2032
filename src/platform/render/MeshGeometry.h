#pragma once

#include "graphics/MeshKind.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace roomfall {

struct MeshVertex {
    glm::vec3 Position;
    glm::vec3 Normal;
};

// The triangles of one built-in mesh, in the sizes MeshKind describes, with outward normals.
struct MeshGeometry {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint16_t> Indices;

    static MeshGeometry Build(MeshKind kind);
};

} // namespace roomfall
