#pragma once

#include <cstdint>

namespace roomfall {

// The built-in meshes, each sized to fit its object's scale: a box of side 1; a sphere of
// diameter 1; a cylinder and a capsule of diameter 1 and height 2 standing on y; a plane of side 1
// lying in x and z, facing up. All are centred on their object.
enum class MeshKind : std::int32_t { Box, Sphere, Cylinder, Capsule, Plane };

constexpr int MeshKindCount = 5;

} // namespace roomfall
