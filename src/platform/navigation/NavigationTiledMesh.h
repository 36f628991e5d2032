#pragma once

#include "navigation/NavigationGeometry.h"
#include "navigation/NavigationSettings.h"
#include "navigation/NavigationTileBuilder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>

class dtNavMesh;

namespace roomfall {

// The scene's one navigation mesh: a Detour mesh of square tiles on a fixed world-space grid,
// built from the geometry of every surface (level piece) present.
//
// Level pieces dock next to each other while the level is played. When a piece adds, changes or
// removes its geometry, every tile its bounds (plus the border the agent radius needs) reach is
// rebuilt from the geometry of all surfaces present. Tiles are independent units for Detour, so
// the rest of the mesh, and the agents walking on it, stay as they are; and since neighbouring
// pieces meet inside shared tiles or along tile edges that Detour links, floors that touch become
// one walkable area and agents walk from one piece into the next.
class NavigationTiledMesh {
public:
    explicit NavigationTiledMesh(const NavigationSettings& settings);
    NavigationTiledMesh(const NavigationTiledMesh&) = delete;
    NavigationTiledMesh& operator=(const NavigationTiledMesh&) = delete;
    ~NavigationTiledMesh();

    // Adds the surface, or replaces its geometry, and rebuilds the tiles it reaches now or did before.
    void SetSurface(std::uint32_t surface, NavigationGeometry geometry);
    void RemoveSurface(std::uint32_t surface);

    dtNavMesh& Mesh() const { return *_mesh; }
    int TileCount() const;

private:
    using TileSet = std::set<std::pair<int, int>>;

    void AddTilesReached(const NavigationGeometry& geometry, TileSet& tiles) const;
    void RebuildTile(int tileX, int tileZ);

    NavigationSettings _settings;
    NavigationTileBuilder _builder;
    // Ordered by id, so a tile gathers its geometry in the same order on every run.
    std::map<std::uint32_t, NavigationGeometry> _surfaces;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> _mesh;
};

} // namespace roomfall
