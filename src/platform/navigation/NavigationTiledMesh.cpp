/*
 * Keeps the boxes of all surfaces and the Detour mesh built from them in step. A change to one
 * surface collects the grid tiles its boxes reach, updates `_surfaces`, and then rebuilds those
 * tiles from every stored surface, since pieces can share a tile. Boxes that reach too far or over
 * too many tiles raise an error before their tiles are listed. The Detour mesh owns the data of
 * the tiles added to it.
 */
#include "navigation/NavigationTiledMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace roomfall {

namespace {

// Polygon references hold 22 bits for the tile slot and the polygon: 4096 live tiles of at most
// 1024 polygons each, leaving 10 bits to tell a rebuilt tile from the one it replaced.
constexpr int MaxTiles = 4096;
constexpr int MaxPolygonsPerTile = 1024;

// The grid starts at the world origin, so with 12.8 m tiles x = 30 lies in tile 2 and x = -1 in
// tile -1. When `init` fails the mesh is freed here, as nothing owns it yet.
dtNavMesh* CreateMesh(const NavigationSettings& settings) {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = params.tileHeight = settings.TileSize();
    params.maxTiles = MaxTiles;
    params.maxPolys = MaxPolygonsPerTile;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        throw std::runtime_error("the navigation mesh could not be created");
    }
    return mesh;
}

// The tiles a box reaches, border included. Tile numbers are worked out in doubles, so that no
// box, however large, overflows them, and are made integers only within the reach of a tile number.
struct TileRange {
    double MinX, MaxX, MinZ, MaxZ;
};

// With the defaults, a box from x = 0 to 12 gives floor(-1.2 / 12.8) = -1 to floor(13.2 / 12.8) =
// 1. It lies inside tile 0, yet the tiles on both sides see it in their borders.
TileRange TilesOf(const NavigationBox& box, double tileSize, double border) {
    return TileRange{std::floor((box.Min.x - border) / tileSize), std::floor((box.Max.x + border) / tileSize),
                     std::floor((box.Min.z - border) / tileSize),
                     std::floor((box.Max.z + border) / tileSize)};
}

std::string BoxText(const NavigationBox& box) {
    return "a navigation box from (" + std::to_string(box.Min.x) + ", " + std::to_string(box.Min.z) +
           ") to (" + std::to_string(box.Max.x) + ", " + std::to_string(box.Max.z) + ")";
}

// Counted before any tile is listed, so that a floor scaled out of all proportion is an error
// instead of a list of tiles that fills the memory.
void CheckCountable(const TileRange& range, const NavigationBox& box) {
    // Small enough that a tile number, and that number plus one, fit an `int`.
    constexpr double farthestTile = 1 << 30;
    // A NaN bound fails these comparisons too and is rejected with the distant ones.
    const bool withinReach = std::abs(range.MinX) <= farthestTile && std::abs(range.MaxX) <= farthestTile &&
                             std::abs(range.MinZ) <= farthestTile && std::abs(range.MaxZ) <= farthestTile;
    if (!withinReach) {
        throw std::runtime_error(BoxText(box) + " lies beyond the tiles a navigation mesh can number");
    }
    // Both ends count, hence the + 1: 64 by 64 tiles make 4096 and pass, 65 by 64 make 4160 and
    // throw.
    if (!((range.MaxX - range.MinX + 1.0) * (range.MaxZ - range.MinZ + 1.0) <= MaxTiles)) {
        throw std::runtime_error(BoxText(box) + " reaches more than the " + std::to_string(MaxTiles) +
                                 " tiles a navigation mesh holds");
    }
}

} // namespace

NavigationTiledMesh::NavigationTiledMesh(const NavigationSettings& settings)
    : _settings(settings), _builder(settings), _mesh(CreateMesh(settings), dtFreeNavMesh) {
}

NavigationTiledMesh::~NavigationTiledMesh() = default;

void NavigationTiledMesh::SetSurface(std::uint32_t surface, NavigationGeometry geometry) {
    TileSet tiles;
    NavigationGeometry& stored = _surfaces[surface];
    // Tiles of the old boxes are collected as well, so that a piece that moved disappears from
    // where it was. A new id starts with empty geometry and adds nothing here.
    AddTilesReached(stored, tiles);
    stored = std::move(geometry);
    // The new boxes have to be stored before this call, because it limits the tiles to the ground
    // of everything in `_surfaces`.
    AddTilesReached(stored, tiles);
    for (auto [tileX, tileZ] : tiles) {
        RebuildTile(tileX, tileZ);
    }
}

void NavigationTiledMesh::RemoveSurface(std::uint32_t surface) {
    auto found = _surfaces.find(surface);
    if (found == _surfaces.end()) {
        return;
    }
    TileSet tiles;
    // Collected before the erase, while the surface's floors still count as ground, and rebuilt
    // after it, when its boxes are no longer gathered.
    AddTilesReached(found->second, tiles);
    _surfaces.erase(found);
    for (auto [tileX, tileZ] : tiles) {
        RebuildTile(tileX, tileZ);
    }
}

int NavigationTiledMesh::TileCount() const {
    // The const reference picks Detour's public `getTile`; the non-const overload is private.
    const dtNavMesh& mesh = *_mesh;
    int count = 0;
    for (int index = 0; index < mesh.getMaxTiles(); ++index) {
        const dtMeshTile* tile = mesh.getTile(index);
        // A slot without a header is free.
        if (tile && tile->header) {
            ++count;
        }
    }
    return count;
}

void NavigationTiledMesh::AddTilesReached(const NavigationGeometry& geometry, TileSet& tiles) const {
    const double tileSize = _settings.TileSize();
    const double border = _settings.BorderSize();
    // Obstacles count too, as one may stand on the floor of another surface; but only where some
    // surface has a floor, since beyond every floor they change no tile.
    std::optional<TileRange> ground;
    for (const auto& [surface, stored] : _surfaces) {
        for (const NavigationBox& box : stored.Walkables) {
            const TileRange range = TilesOf(box, tileSize, border);
            // One rectangle around all floors, so it may span gaps between distant pieces; tiles
            // there simply come out empty.
            ground = ground
                         ? TileRange{std::min(ground->MinX, range.MinX), std::max(ground->MaxX, range.MaxX),
                                     std::min(ground->MinZ, range.MinZ), std::max(ground->MaxZ, range.MaxZ)}
                         : range;
        }
    }
    if (!ground) {
        return;
    }
    for (const auto* boxes : {&geometry.Walkables, &geometry.Obstacles}) {
        for (const NavigationBox& box : *boxes) {
            TileRange range = TilesOf(box, tileSize, border);
            // If the ground spans tiles 0 to 2, an obstacle reaching 1 to 50 is cut to 1 to 2. One
            // wholly outside ends with its minimum above its maximum and is skipped.
            range = {std::max(range.MinX, ground->MinX), std::min(range.MaxX, ground->MaxX),
                     std::max(range.MinZ, ground->MinZ), std::min(range.MaxZ, ground->MaxZ)};
            if (range.MinX > range.MaxX || range.MinZ > range.MaxZ) {
                continue;
            }
            CheckCountable(range, box);
            for (int tileX = static_cast<int>(range.MinX); tileX <= static_cast<int>(range.MaxX); ++tileX) {
                for (int tileZ = static_cast<int>(range.MinZ); tileZ <= static_cast<int>(range.MaxZ);
                     ++tileZ) {
                    tiles.emplace(tileX, tileZ);
                }
            }
        }
    }
}

void NavigationTiledMesh::RebuildTile(int tileX, int tileZ) {
    float tileSize = _settings.TileSize();
    float border = _settings.BorderSize();
    // The second component of these vectors is world z.
    glm::vec2 min(static_cast<float>(tileX) * tileSize - border,
                  static_cast<float>(tileZ) * tileSize - border);
    glm::vec2 max(static_cast<float>(tileX + 1) * tileSize + border,
                  static_cast<float>(tileZ + 1) * tileSize + border);
    // The pointers lead into `_surfaces`, which must not change until the builder is done.
    std::vector<const NavigationBox*> walkables;
    std::vector<const NavigationBox*> obstacles;
    for (const auto& [surface, geometry] : _surfaces) {
        for (const NavigationBox& box : geometry.Walkables) {
            if (box.OverlapsGround(min, max)) {
                walkables.push_back(&box);
            }
        }
        for (const NavigationBox& box : geometry.Obstacles) {
            if (box.OverlapsGround(min, max)) {
                obstacles.push_back(&box);
            }
        }
    }
    // Built before the old tile is touched, so an error thrown by the builder leaves the old floor
    // in use.
    std::vector<unsigned char> tile = _builder.Build(tileX, tileZ, walkables, obstacles);

    // Detour takes one tile per grid place and layer, so the old one has to go first. Its data is
    // freed by the mesh.
    if (dtTileRef existing = _mesh->getTileRefAt(tileX, tileZ, 0)) {
        _mesh->removeTile(existing, nullptr, nullptr);
    }
    if (tile.empty()) {
        return;
    }
    std::string where = "navigation tile (" + std::to_string(tileX) + ", " + std::to_string(tileZ) + ")";
    // Detour's header opens the data. A polygon number above 1023 would not fit the 10 bits it has
    // in a reference.
    if (reinterpret_cast<const dtMeshHeader*>(tile.data())->polyCount > MaxPolygonsPerTile) {
        throw std::runtime_error(where + " has more than " + std::to_string(MaxPolygonsPerTile) +
                                 " polygons");
    }
    // The mesh will free this buffer with `dtFree`, so it must come from `dtAlloc`. Ownership
    // passes only when adding succeeds; otherwise it is freed here.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    if (dtStatusFailed(_mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        throw std::runtime_error(where + " could not be added: more than " + std::to_string(MaxTiles) +
                                 " tiles are in use");
    }
}

} // namespace roomfall
