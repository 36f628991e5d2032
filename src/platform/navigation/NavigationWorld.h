#pragma once

#include "navigation/NavigationCrowd.h"
#include "navigation/NavigationGeometry.h"
#include "navigation/NavigationPathQuery.h"
#include "navigation/NavigationSettings.h"
#include "navigation/NavigationTiledMesh.h"
#include "scene/SceneSystem.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace roomfall {

class NavigationAgent;

// The scene's navigation: one tiled navigation mesh in world space that level pieces add their
// floors to once they have docked (see NavigationTiledMesh), the crowd of agents walking on it,
// and path queries for code that plans its own moves.
//
// Once per frame, after the frame ticks, the world brings its agents up to date with their
// objects (joining the crowd where mesh lies under them, leaving it when they are switched off,
// taking up destinations and moves made by game code), steps the crowd by the frame's scaled
// delta and writes the agents' new positions to their objects. At time scale 0 nothing moves.
// Everything runs on the scene's thread in a fixed order, so the same inputs give the same
// positions on every run.
class NavigationWorld final : public SceneSystem {
public:
    explicit NavigationWorld(const NavigationSettings& settings = {});

    void AfterFrameTick(float delta) override;

    bool FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const {
        return _paths.FindPath(from, to, corners);
    }
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const {
        return _paths.SamplePosition(point, maxDistance);
    }
    int TileCount() const { return _mesh.TileCount(); }

    // The geometry of one level piece, under an id this world hands out (never 0).
    std::uint32_t AddSurface(NavigationGeometry geometry);
    void ReplaceSurface(std::uint32_t surface, NavigationGeometry geometry);
    void RemoveSurface(std::uint32_t surface);

    // Agents register themselves when they are created and leave when they are destroyed.
    void AddAgent(NavigationAgent& agent);
    void RemoveAgent(NavigationAgent& agent);
    // Puts the agent onto the mesh at its object's position at once (when it is active) and
    // moves the object to the mesh point it was put on.
    void WarpAgent(NavigationAgent& agent);
    void HaltAgent(NavigationAgent& agent);
    void UpdateAgentParameters(NavigationAgent& agent);
    bool AgentFollowsPath(const NavigationAgent& agent) const;
    float AgentRemainingDistance(const NavigationAgent& agent) const;

private:
    void MeshChanged();
    void Prepare(NavigationAgent& agent);
    void Follow(NavigationAgent& agent);
    void Place(NavigationAgent& agent);
    void Leave(NavigationAgent& agent);
    void WritePosition(NavigationAgent& agent, glm::vec3 position);

    NavigationTiledMesh _mesh;
    NavigationCrowd _crowd;
    NavigationPathQuery _paths;
    // In order of creation: the order the crowd's agents are brought up to date in.
    std::vector<NavigationAgent*> _agents;
    std::uint32_t _nextSurface = 1;
};

} // namespace roomfall
