#pragma once

#include <cmath>
#include <glm/vec3.hpp>

namespace roomfall {

// How the navigation mesh is built and how its agents search it. The mesh is voxelised in cells
// of `CellSize` × `CellSize` × `CellHeight` and shrunk by `AgentRadius` away from every edge and
// obstacle, so an agent's centre anywhere on it keeps its body clear of walls. The defaults suit
// human-sized characters in rooms a few metres across. Floors come out rounded up to whole cells,
// so the mesh, and agents standing on it, lie up to one cell height above them.
struct NavigationSettings {
    // 20 cm across keeps a room-sized piece to a few milliseconds of building while edges stay
    // within a cell of the geometry; heights cost next to nothing, so they are finer.
    float CellSize = 0.2f;
    float CellHeight = 0.05f;
    // The agent the mesh is shaped for; agents with a larger radius may brush past edges.
    float AgentRadius = 0.5f;
    float AgentHeight = 2.0f;
    // Steps up or down by at most this much are walked over.
    float MaxClimb = 0.4f;
    float MaxSlopeDegrees = 45.0f;
    // Side of one square tile of the mesh, in cells: 12.8 m with the default cells.
    int TileCells = 64;
    // How far around a point an agent or a destination looks for the mesh.
    glm::vec3 SearchHalfExtents{1.0f, 2.0f, 1.0f};
    // The crowd holds this many agents at first and doubles its room when it is full.
    int InitialAgentCapacity = 64;

    float TileSize() const { return CellSize * static_cast<float>(TileCells); }
    int AgentRadiusCells() const { return static_cast<int>(std::ceil(AgentRadius / CellSize)); }
    // Cells around a tile that are voxelised with it, so that shrinking by the agent radius sees
    // the geometry of the neighbouring tiles.
    int BorderCells() const { return AgentRadiusCells() + 3; }
    float BorderSize() const { return CellSize * static_cast<float>(BorderCells()); }
};

} // namespace roomfall
