#pragma once

#include "navigation/NavigationAgentParameters.h"
#include "navigation/NavigationSettings.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class dtCrowd;
class dtNavMesh;

namespace roomfall {

// The agents walking on the navigation mesh, steered together by a Detour crowd: each follows a
// path corridor toward its destination, turns ahead of corners, and avoids the mesh's edges and
// the other agents. Agents are named by their slot; slots stay the same while the crowd grows.
class NavigationCrowd {
public:
    NavigationCrowd(dtNavMesh& mesh, const NavigationSettings& settings);
    NavigationCrowd(const NavigationCrowd&) = delete;
    NavigationCrowd& operator=(const NavigationCrowd&) = delete;
    ~NavigationCrowd();

    // Adds an agent at the point of the mesh nearest to `position` and returns its slot; adds
    // nothing when no mesh lies within the search extents around the position.
    std::optional<int> Add(glm::vec3 position, const NavigationAgentParameters& parameters);
    void Remove(int agent);
    void SetParameters(int agent, const NavigationAgentParameters& parameters);
    // Sends the agent toward the point of the mesh nearest to `destination`. Without mesh near the
    // destination the agent drops its destination and false is returned. A destination near the
    // last one stretches the agent's path unless told to plan it anew.
    bool RequestDestination(int agent, glm::vec3 destination, bool planAnew = false);
    // Drops the agent's destination and velocity: it stands where it is.
    void Halt(int agent);

    void Update(float delta);

    glm::vec3 Position(int agent) const;
    // The mesh under the agent went away and no mesh is near: the crowd no longer moves it.
    bool IsLost(int agent) const;
    // The agent has a destination whose path it follows or is waiting for.
    bool IsFollowingPath(int agent) const;
    // Steers the last stretch of the agent's path. The crowd would slow the agent down ever more
    // as it nears the end and have it creep the last centimetres; instead, once the end is in
    // straight sight and near, the agent walks straight at it and brakes at its acceleration to
    // halt `stoppingDistance` short of it. True once it has halted there.
    bool Approach(int agent, float stoppingDistance);
    // The agent is at most `distance` along its path from the path's end.
    bool HasArrived(int agent, float distance) const;
    // Length of the path left to the end of the agent's path; while its path is being planned,
    // the straight distance to its destination.
    float RemainingDistance(int agent) const;

private:
    void Grow();
    // Moves the end of the agent's current path or last stretch to `destination` when that is
    // near the old end and reachable from it in a straight line.
    bool FollowMovedDestination(int agent, glm::vec3 destination);

    dtNavMesh& _mesh;
    NavigationSettings _settings;
    int _capacity;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> _crowd;
    // By slot: the end an agent is braking toward on the last stretch of its path.
    std::vector<std::optional<glm::vec3>> _approachEnds;
};

} // namespace roomfall
