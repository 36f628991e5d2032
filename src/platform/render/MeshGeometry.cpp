/*
 * Builds the vertices and 16-bit indices of the built-in meshes in code. The box and plane are
 * made of flat quads; the round shapes list rings from bottom to top, and AddBands sweeps those
 * around the y axis and joins neighbours with triangles. Everything is appended to one mesh, with
 * indices offset by the vertices already there, so parts such as a cylinder's wall and caps
 * combine freely.
 */
#include "render/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace roomfall {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// More segments or rings must keep each mesh within 65536 vertices, the reach of a 16-bit index.
// The capsule, the largest, has 18 rings of 49, or 882.
constexpr int Segments = 48;

void AddQuad(MeshGeometry& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const auto first = static_cast<std::uint16_t>(mesh.Vertices.size());
    for (glm::vec3 corner : {a, b, c, d}) {
        mesh.Vertices.push_back({corner, normal});
    }
    // The two triangles share the diagonal from a to c, so the corners must be passed in order
    // around the edge.
    for (int offset : {0, 1, 2, 0, 2, 3}) {
        mesh.Indices.push_back(static_cast<std::uint16_t>(first + offset));
    }
}

MeshGeometry Box() {
    MeshGeometry mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            // The other two axes follow cyclically: for axis 1 (y), u runs along z and v along x.
            // Each face has its own four vertices, so its normal is not shared across edges.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 centre = normal * 0.5f;
            AddQuad(mesh, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
        }
    }
    return mesh;
}

MeshGeometry Plane() {
    MeshGeometry mesh;
    AddQuad(mesh, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f},
            {0.0f, 1.0f, 0.0f});
    return mesh;
}

// Rings of a surface of revolution around y, joined into bands. Each ring is a height and a
// radius with the normal's slope there.
struct Ring {
    float Height;
    float Radius;
    float NormalY;
    float NormalRadial;
};

void AddBands(MeshGeometry& mesh, const std::vector<Ring>& rings) {
    const auto first = static_cast<std::uint16_t>(mesh.Vertices.size());
    for (const Ring& ring : rings) {
        // The last point repeats the first, so a ring has 49 vertices and the final segment closes
        // without wrapping its indices.
        for (int segment = 0; segment <= Segments; ++segment) {
            const float angle = 2.0f * Pi * static_cast<float>(segment) / Segments;
            const glm::vec3 around(std::cos(angle), 0.0f, std::sin(angle));
            mesh.Vertices.push_back(
                {around * ring.Radius + glm::vec3(0.0f, ring.Height, 0.0f),
                 glm::normalize(around * ring.NormalRadial + glm::vec3(0.0f, ring.NormalY, 0.0f))});
        }
    }
    const int stride = Segments + 1;
    // Adding 1 on the left avoids the unsigned wrap of size() - 1 on an empty list.
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (int segment = 0; segment < Segments; ++segment) {
            const int a = static_cast<int>(ring) * stride + segment;
            for (int offset : {a, a + stride, a + 1, a + 1, a + stride, a + stride + 1}) {
                mesh.Indices.push_back(static_cast<std::uint16_t>(first + offset));
            }
        }
    }
}

// A flat disc at a height facing straight up or down.
void AddCap(MeshGeometry& mesh, float height, float normalY) {
    // The inner ring has radius 0, so all its points sit at the centre and one triangle of each
    // pair has no area.
    AddBands(mesh, {{height, 0.0f, normalY, 0.0f}, {height, 0.5f, normalY, 0.0f}});
}

// Rings over a quarter circle of radius 0.5 around a centre height, from the equator toward a
// pole: up for +1, down for -1.
void AddHemisphereRings(std::vector<Ring>& rings, float centre, float pole) {
    constexpr int Steps = 8;
    for (int step = 0; step <= Steps; ++step) {
        const float angle = 0.5f * Pi * static_cast<float>(step) / Steps;
        rings.push_back({centre + pole * 0.5f * std::sin(angle), 0.5f * std::cos(angle),
                         pole * std::sin(angle), std::cos(angle)});
    }
}

MeshGeometry Sphere() {
    std::vector<Ring> rings;
    std::vector<Ring> top;
    AddHemisphereRings(rings, 0.0f, -1.0f);
    std::reverse(rings.begin(), rings.end());
    AddHemisphereRings(top, 0.0f, 1.0f);
    // Both halves contain the equator, so the upper one skips its first ring: 9 + 8 = 17 rings.
    rings.insert(rings.end(), top.begin() + 1, top.end());
    MeshGeometry mesh;
    AddBands(mesh, rings);
    return mesh;
}

MeshGeometry Capsule() {
    std::vector<Ring> rings;
    std::vector<Ring> top;
    AddHemisphereRings(rings, -0.5f, -1.0f);
    std::reverse(rings.begin(), rings.end());
    AddHemisphereRings(top, 0.5f, 1.0f);
    // Here both equators stay, at -0.5 and 0.5, and the band between them is the straight wall.
    rings.insert(rings.end(), top.begin(), top.end());
    MeshGeometry mesh;
    AddBands(mesh, rings);
    return mesh;
}

MeshGeometry Cylinder() {
    MeshGeometry mesh;
    AddBands(mesh, {{-1.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}});
    AddCap(mesh, 1.0f, 1.0f);
    AddCap(mesh, -1.0f, -1.0f);
    return mesh;
}

} // namespace

MeshGeometry MeshGeometry::Build(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return Box();
    case MeshKind::Sphere:
        return Sphere();
    case MeshKind::Cylinder:
        return Cylinder();
    case MeshKind::Capsule:
        return Capsule();
    case MeshKind::Plane:
        return Plane();
    }
    return Box();
}

} // namespace roomfall
