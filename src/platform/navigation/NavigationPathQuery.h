#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace roomfall {

// Path and position queries on the navigation mesh, for code that plans its own moves.
class NavigationPathQuery {
public:
    NavigationPathQuery(const dtNavMesh& mesh, glm::vec3 searchHalfExtents);
    NavigationPathQuery(const NavigationPathQuery&) = delete;
    NavigationPathQuery& operator=(const NavigationPathQuery&) = delete;
    ~NavigationPathQuery();

    // The corners of the shortest path on the mesh from the mesh point nearest to `from` to the
    // one nearest to `to`, both ends included. False, with no corners, when either point is off
    // the mesh or no path joins them.
    bool FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const;
    // The mesh point nearest to `point`, when one lies within `maxDistance` of it.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

private:
    glm::vec3 _searchHalfExtents;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> _query;
};

} // namespace roomfall
