/*
 * Turns boxes into one Detour tile by running Recast's stages in a fixed order. `TileConfig` sizes
 * the voxel grid, `Voxelise` fills it and drops unfit floor, `OpenFloor` cuts out obstacles and
 * shrinks the rest, and `PackTile` wraps the finished polygons for Detour. Each stage reads what
 * the one before it produced, so they cannot be swapped. A failing step throws through `Require`
 * with the tile's numbers, while a tile without floor comes back as empty data.
 */
#include "navigation/NavigationTileBuilder.h"

#include "navigation/NavigationBox.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <stdexcept>
#include <string>

namespace roomfall {

namespace {

// Polygons agents may walk on carry this flag; the query filters include it.
constexpr unsigned short WalkableFlag = 1;

// Recast objects go back through their own free functions. A failed allocation leaves the pointer
// null, and the callers test it with `&&` ahead of the Recast call, so that call is skipped and
// `Require` throws.
template <class T> using RecastPointer = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded, const char* step, int tileX, int tileZ) {
    if (!succeeded) {
        throw std::runtime_error(std::string("navigation tile (") + std::to_string(tileX) + ", " +
                                 std::to_string(tileZ) + "): " + step + " failed");
    }
}

// Two triangles per side of the box. Only sides of walkable boxes that face up no steeper than
// the slope limit are floor; everything else is solid that blocks and is never stood on.
void AddTriangles(const NavigationBox& box, bool walkable, float floorNormalY, std::vector<float>& vertices,
                  std::vector<unsigned char>& areas) {
    for (const NavigationBox::Face& face : box.Faces()) {
        // The cross product stands at right angles to the face, but its sign depends on the order
        // of the corners, hence the flip towards `Outward` below.
        glm::vec3 normal = glm::cross(face.Corners[1] - face.Corners[0], face.Corners[3] - face.Corners[0]);
        float length = glm::length(normal);
        if (glm::dot(normal, face.Outward) < 0.0f) {
            normal = -normal;
        }
        // With the default 45° the limit is cos 45°, about 0.707: a level top has a normal y of 1
        // and is floor, a 60° ramp has 0.5 and is not. The length is tested first, so a side
        // without area never divides by zero.
        bool floor = walkable && length > 0.0f && normal.y / length > floorNormalY;
        // Triangles 0-1-2 and 0-2-3. Corners are written out for each triangle instead of being
        // indexed, so `areas` gets one entry per nine floats in `vertices`, and its size is the
        // triangle count `Voxelise` passes on.
        for (int second : {1, 2}) {
            for (int corner : {0, second, second + 1}) {
                vertices.insert(vertices.end(),
                                {face.Corners[corner].x, face.Corners[corner].y, face.Corners[corner].z});
            }
            areas.push_back(floor ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
}

// Clears the floor under an obstacle, and over it up to its top, even where the obstacle is too
// low to block by its solid alone: the union of the sides' shadows is the box's own shadow.
void CutOut(rcContext& context, const NavigationBox& box, const NavigationSettings& settings,
            rcCompactHeightfield& compact) {
    for (const NavigationBox::Face& face : box.Faces()) {
        // Recast uses only x and z of the outline; the height range is passed separately. With the
        // defaults, an obstacle from y = 0 to 0.1 clears floor between -0.4 and 0.15.
        float outline[12];
        for (int corner = 0; corner < 4; ++corner) {
            outline[corner * 3] = face.Corners[corner].x;
            outline[corner * 3 + 1] = face.Corners[corner].y;
            outline[corner * 3 + 2] = face.Corners[corner].z;
        }
        // Floor heights are rounded up to whole cells, hence the extra cell above the top.
        rcMarkConvexPolyArea(&context, outline, 4, box.Min.y - settings.MaxClimb,
                             box.Max.y + settings.CellHeight, RC_NULL_AREA, compact);
    }
}

// Recast's settings for one tile: the tile's square and its border around it, from the lowest
// to the highest box that reaches into them.
rcConfig TileConfig(const NavigationSettings& settings, int tileX, int tileZ,
                    std::span<const NavigationBox* const> walkables,
                    std::span<const NavigationBox* const> obstacles) {
    rcConfig config{};
    config.cs = settings.CellSize;
    config.ch = settings.CellHeight;
    config.walkableSlopeAngle = settings.MaxSlopeDegrees;
    // Limits become whole cells on the cautious side, height rounded up and climb rounded down.
    // With the defaults, 2 m of height is 40 cells and 0.4 m of climb is 8; the radius of 2.5
    // cells counts as 3.
    config.walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / settings.CellHeight));
    config.walkableClimb = static_cast<int>(std::floor(settings.MaxClimb / settings.CellHeight));
    config.walkableRadius = settings.AgentRadiusCells();
    config.maxEdgeLen = static_cast<int>(12.0f / settings.CellSize);
    config.maxSimplificationError = 1.3f;
    // Both areas count cells. With 0.2 m cells, an island below 64 cells (2.56 m²) is dropped,
    // unless it touches the tile's border, and regions below 400 cells (16 m²) are merged into a
    // neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.tileSize = settings.TileCells;
    config.borderSize = settings.BorderCells();
    // By default 64 + 2 × 6 = 76 cells, or 15.2 m. This has to agree with the distance from `bmin`
    // to `bmax` below, 12.8 m plus 1.2 m on both sides.
    config.width = config.height = config.tileSize + config.borderSize * 2;
    config.detailSampleDist = settings.CellSize * 6.0f;
    config.detailSampleMaxError = settings.CellHeight;

    // Needs at least one walkable box, which `Build` makes sure of.
    float minY = walkables.front()->Min.y;
    float maxY = walkables.front()->Max.y;
    for (auto boxes : {walkables, obstacles}) {
        for (const NavigationBox* box : boxes) {
            minY = std::min(minY, box->Min.y);
            maxY = std::max(maxY, box->Max.y);
        }
    }
    float tileSize = settings.TileSize();
    float border = settings.BorderSize();
    // By default tile 0 covers 0 to 12.8 m and is voxelised from -1.2 to 14 m. The extra cell
    // below and above gives the grid some height even when every box is flat.
    config.bmin[0] = static_cast<float>(tileX) * tileSize - border;
    config.bmin[1] = minY - settings.CellHeight;
    config.bmin[2] = static_cast<float>(tileZ) * tileSize - border;
    config.bmax[0] = static_cast<float>(tileX + 1) * tileSize + border;
    config.bmax[1] = maxY + settings.CellHeight;
    config.bmax[2] = static_cast<float>(tileZ + 1) * tileSize + border;
    return config;
}

// Packs the polygons into a Detour tile; every polygon is walkable floor.
std::vector<unsigned char> PackTile(rcPolyMesh& polygons, const rcPolyMeshDetail& detail,
                                    const NavigationSettings& settings, int tileX, int tileZ) {
    for (int polygon = 0; polygon < polygons.npolys; ++polygon) {
        polygons.flags[polygon] = polygons.areas[polygon] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in world units, unlike the cell counts in `rcConfig`.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.MaxClimb;
    params.tileX = tileX;
    // Detour numbers tiles in x and y, and its y runs along world z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // Recast took the border off these bounds when it traced the contours, so they are the tile's
    // own square.
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = polygons.cs;
    params.ch = polygons.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size), "packing the tile", tileX, tileZ);
    // The buffer comes from Detour's allocator, so it is copied and released with `dtFree`,
    // leaving the caller a plain vector.
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

// Voxels of the boxes' triangles, keeping the floor that is walkable: not under a low ceiling, not
// at a ledge.
RecastPointer<rcHeightfield> Voxelise(rcContext& context, const rcConfig& config,
                                      const NavigationSettings& settings,
                                      std::span<const NavigationBox* const> walkables,
                                      std::span<const NavigationBox* const> obstacles, int tileX, int tileZ) {
    float floorNormalY = std::cos(glm::radians(settings.MaxSlopeDegrees));
    std::vector<float> vertices;
    std::vector<unsigned char> areas;
    for (const NavigationBox* box : walkables) {
        AddTriangles(*box, true, floorNormalY, vertices, areas);
    }
    // Obstacles go in as solid as well, so that floor with too little headroom beneath a raised
    // one is dropped by the filters below.
    for (const NavigationBox* box : obstacles) {
        AddTriangles(*box, false, floorNormalY, vertices, areas);
    }
    RecastPointer<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    Require(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                         config.bmax, config.cs, config.ch),
            "creating the heightfield", tileX, tileZ);
    // The climb limit decides which mark survives where surfaces merge in one column: walkable
    // wins if the tops are no further apart than that.
    Require(rcRasterizeTriangles(&context, vertices.data(), areas.data(), static_cast<int>(areas.size()),
                                 *solid, config.walkableClimb),
            "voxelising", tileX, tileZ);
    // The order matters. This filter can mark solid tops as walkable when they lie within one
    // climb of the floor beside them, so it runs before the two filters that take marks away. Tops
    // of low obstacles may turn into floor here too; `CutOut` clears them later.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
    return solid;
}

// The open floor, less the obstacles, shrunk by the agent radius.
RecastPointer<rcCompactHeightfield> OpenFloor(rcContext& context, const rcConfig& config,
                                              const NavigationSettings& settings, rcHeightfield& solid,
                                              std::span<const NavigationBox* const> obstacles, int tileX,
                                              int tileZ) {
    RecastPointer<rcCompactHeightfield> compact(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    Require(compact && rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, solid,
                                                 *compact),
            "compacting the heightfield", tileX, tileZ);
    // Obstacles are cut out before the shrinking, so that the agent radius is kept clear around
    // them too. Cutting afterwards would let an agent's centre come right up to a low obstacle.
    for (const NavigationBox* box : obstacles) {
        CutOut(context, *box, settings, *compact);
    }
    Require(rcErodeWalkableArea(&context, config.walkableRadius, *compact), "shrinking by the agent radius",
            tileX, tileZ);
    return compact;
}

} // namespace

std::vector<unsigned char>
NavigationTileBuilder::Build(int tileX, int tileZ, std::span<const NavigationBox* const> walkables,
                             std::span<const NavigationBox* const> obstacles) const {
    // Obstacles alone never make floor, so the whole voxel pass can be skipped.
    if (walkables.empty()) {
        return {};
    }
    const NavigationSettings& settings = _settings;
    rcConfig config = TileConfig(settings, tileX, tileZ, walkables, obstacles);
    // `false` turns off Recast's logging and timing; failures surface through `Require`.
    rcContext context(false);
    const RecastPointer<rcHeightfield> solid =
        Voxelise(context, config, settings, walkables, obstacles, tileX, tileZ);
    const RecastPointer<rcCompactHeightfield> compact =
        OpenFloor(context, config, settings, *solid, obstacles, tileX, tileZ);

    // Regions, their outlines, and the polygons that fill them.
    Require(rcBuildDistanceField(&context, *compact), "measuring distances", tileX, tileZ);
    // Regions grow along the distance field, so that is measured first. The border gets no
    // polygons: it has served the shrinking, and its floor belongs to the neighbouring tiles.
    Require(
        rcBuildRegions(&context, *compact, config.borderSize, config.minRegionArea, config.mergeRegionArea),
        "finding regions", tileX, tileZ);
    RecastPointer<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    Require(contours && rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen,
                                        *contours),
            "tracing contours", tileX, tileZ);
    // Not an error: shrinking can use up all the floor. A strip 1 m wide is 5 default cells and
    // loses 3 from either side.
    if (contours->nconts == 0) {
        return {};
    }
    RecastPointer<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    Require(polygons && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons),
            "building polygons", tileX, tileZ);
    // Detour refuses to pack a tile without polygons, so this is answered with empty data before
    // `PackTile` would throw.
    if (polygons->npolys == 0) {
        return {};
    }
    RecastPointer<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // Polygons alone know heights only at their corners. The detail mesh samples more from the
    // compact floor, every six cells or 1.2 m by default, so `compact` has to live until here.
    Require(detail && rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                            config.detailSampleMaxError, *detail),
            "building the height detail", tileX, tileZ);
    return PackTile(*polygons, *detail, settings, tileX, tileZ);
}

} // namespace roomfall
