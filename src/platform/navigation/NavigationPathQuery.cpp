/*
 * Answers mesh questions without an agent: FindPath snaps both ends to the mesh, searches a chain
 * of polygons between them and straightens it into corners, while SamplePosition only snaps. Both
 * share one Detour query, which points at the mesh, so the mesh must outlive this object. FindPath
 * is const but writes the query's search nodes, so calls on one object must not overlap across
 * threads.
 */
#include "navigation/NavigationPathQuery.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace roomfall {

namespace {

constexpr int SearchNodes = 2048;
constexpr int MaxPathPolygons = 256;
constexpr int MaxCorners = 256;

dtNavMeshQuery* CreateQuery(const dtNavMesh& mesh) {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // The query has no owner yet, so it is freed by hand before the throw; dtFreeNavMeshQuery
    // accepts null.
    if (!query || dtStatusFailed(query->init(&mesh, SearchNodes))) {
        dtFreeNavMeshQuery(query);
        throw std::runtime_error("the navigation path query could not be created");
    }
    return query;
}

} // namespace

NavigationPathQuery::NavigationPathQuery(const dtNavMesh& mesh, glm::vec3 searchHalfExtents)
    : _searchHalfExtents(searchHalfExtents), _query(CreateQuery(mesh), dtFreeNavMeshQuery) {
}

NavigationPathQuery::~NavigationPathQuery() = default;

bool NavigationPathQuery::FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const {
    // Cleared first, so every failed return leaves the list empty.
    corners.clear();
    dtQueryFilter filter;
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    glm::vec3 startPoint;
    glm::vec3 endPoint;
    _query->findNearestPoly(glm::value_ptr(from), glm::value_ptr(_searchHalfExtents), &filter, &start,
                            glm::value_ptr(startPoint));
    _query->findNearestPoly(glm::value_ptr(to), glm::value_ptr(_searchHalfExtents), &filter, &end,
                            glm::value_ptr(endPoint));
    // A zero reference means no polygon was found, and the matching point was then never written.
    if (!start || !end) {
        return false;
    }
    dtPolyRef path[MaxPathPolygons];
    int pathCount = 0;
    dtStatus status = _query->findPath(start, end, glm::value_ptr(startPoint), glm::value_ptr(endPoint),
                                       &filter, path, &pathCount, MaxPathPolygons);
    // Detour also reports success for a path that stops short of an unreachable goal; that counts
    // as no path here. Checking the last polygon also rejects a chain cut off at MaxPathPolygons.
    if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) || pathCount == 0 ||
        path[pathCount - 1] != end) {
        return false;
    }
    float straight[MaxCorners * 3];
    int cornerCount = 0;
    status = _query->findStraightPath(glm::value_ptr(startPoint), glm::value_ptr(endPoint), path, pathCount,
                                      straight, nullptr, nullptr, &cornerCount, MaxCorners);
    if (dtStatusFailed(status)) {
        return false;
    }
    for (int corner = 0; corner < cornerCount; ++corner) {
        corners.emplace_back(straight[corner * 3], straight[corner * 3 + 1], straight[corner * 3 + 2]);
    }
    return true;
}

std::optional<glm::vec3> NavigationPathQuery::SamplePosition(glm::vec3 point, float maxDistance) const {
    dtQueryFilter filter;
    glm::vec3 halfExtents(maxDistance);
    dtPolyRef polygon = 0;
    glm::vec3 nearest;
    _query->findNearestPoly(glm::value_ptr(point), glm::value_ptr(halfExtents), &filter, &polygon,
                            glm::value_ptr(nearest));
    // The search volume is a box, so its corners reach past maxDistance: with 1, an offset of
    // (0.9, 0, 0.9) fits inside but is about 1.27 away.
    if (!polygon || glm::distance(point, nearest) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

} // namespace roomfall
