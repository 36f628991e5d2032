/*
 * Ties together the mesh, the crowd that moves agents on it, and the agents' objects. Each tick
 * first brings agents up to date with the crowd, then advances the crowd, then copies the results
 * back to the transforms. An agent's `_crowdIndex` is its slot in the crowd, or -1 while it has
 * none, and every crowd call is guarded by it. Mesh changes only mark or redirect agents; the next
 * tick does the placing.
 */
#include "navigation/NavigationWorld.h"

#include "navigation/NavigationAgent.h"
#include "scene/Transform.h"

#include <algorithm>

namespace roomfall {

NavigationWorld::NavigationWorld(const NavigationSettings& settings)
    : _mesh(settings), _crowd(_mesh.Mesh(), settings), _paths(_mesh.Mesh(), settings.SearchHalfExtents) {
}

std::uint32_t NavigationWorld::AddSurface(NavigationGeometry geometry) {
    // NavigationSurface reads 0 as not built, so an id handed out here must not be 0.
    std::uint32_t surface = _nextSurface++;
    ReplaceSurface(surface, std::move(geometry));
    return surface;
}

void NavigationWorld::ReplaceSurface(std::uint32_t surface, NavigationGeometry geometry) {
    _mesh.SetSurface(surface, std::move(geometry));
    MeshChanged();
}

void NavigationWorld::RemoveSurface(std::uint32_t surface) {
    _mesh.RemoveSurface(surface);
    MeshChanged();
}

void NavigationWorld::MeshChanged() {
    // Agents off the mesh look again for mesh under them; walking ones plan their paths anew, as
    // the polygons those ran over may have been rebuilt and new floor may offer a shorter way.
    for (NavigationAgent* agent : _agents) {
        if (agent->_crowdIndex < 0) {
            agent->_needsPlacement = true;
        } else if (agent->_goal == NavigationAgent::Goal::Walking) {
            // The request goes out right here, so `Prepare` need not repeat it.
            agent->_destinationChanged = false;
            _crowd.RequestDestination(agent->_crowdIndex, agent->_destination, true);
        }
    }
}

void NavigationWorld::AddAgent(NavigationAgent& agent) {
    // Only the address is kept, so an agent has to be removed before it is destroyed.
    _agents.push_back(&agent);
    Place(agent);
}

void NavigationWorld::RemoveAgent(NavigationAgent& agent) {
    Leave(agent);
    std::erase(_agents, &agent);
}

void NavigationWorld::WarpAgent(NavigationAgent& agent) {
    // An inactive agent gets no slot; `Prepare` places it once it is active again.
    if (!agent.IsActiveAndEnabled()) {
        agent._needsPlacement = true;
        return;
    }
    Place(agent);
    // If `Place` found no mesh, the object stays where it was put.
    if (agent._crowdIndex >= 0) {
        WritePosition(agent, _crowd.Position(agent._crowdIndex));
    }
}

void NavigationWorld::HaltAgent(NavigationAgent& agent) {
    if (agent._crowdIndex >= 0) {
        _crowd.Halt(agent._crowdIndex);
    }
}

void NavigationWorld::UpdateAgentParameters(NavigationAgent& agent) {
    if (agent._crowdIndex >= 0) {
        _crowd.SetParameters(agent._crowdIndex, agent.Parameters());
    }
}

bool NavigationWorld::AgentFollowsPath(const NavigationAgent& agent) const {
    return agent._crowdIndex >= 0 && _crowd.IsFollowingPath(agent._crowdIndex);
}

float NavigationWorld::AgentRemainingDistance(const NavigationAgent& agent) const {
    // 0 also stands for an agent off the mesh, so it does not prove arrival.
    return agent._crowdIndex >= 0 ? _crowd.RemainingDistance(agent._crowdIndex) : 0.0f;
}

void NavigationWorld::AfterFrameTick(float delta) {
    // Indices, not iterators: writing positions tells other components of the move, and those
    // may create agents.
    for (std::size_t index = 0; index < _agents.size(); ++index) {
        Prepare(*_agents[index]);
    }
    // Without elapsed time nobody moves, but placements and new destinations have already been
    // handled.
    if (delta <= 0.0f) {
        return;
    }
    _crowd.Update(delta);
    for (std::size_t index = 0; index < _agents.size(); ++index) {
        Follow(*_agents[index]);
    }
}

void NavigationWorld::Prepare(NavigationAgent& agent) {
    // Forgetting `_wasActive` makes the agent take a fresh slot, at its object's position, when it
    // returns.
    if (!agent.IsActiveAndEnabled()) {
        Leave(agent);
        agent._wasActive = false;
        return;
    }
    if (!agent._wasActive) {
        agent._wasActive = true;
        agent._needsPlacement = true;
    }
    // Placing comes before the destination check, because it sets `_destinationChanged` for a
    // walking agent and the new slot must get its request in this same tick.
    if (agent._needsPlacement) {
        Place(agent);
    }
    if (agent._crowdIndex >= 0 && agent._destinationChanged) {
        agent._destinationChanged = false;
        _crowd.RequestDestination(agent._crowdIndex, agent._destination);
    }
    if (agent._crowdIndex >= 0 && agent._goal == NavigationAgent::Goal::Walking &&
        _crowd.Approach(agent._crowdIndex, agent._stoppingDistance)) {
        agent._goal = NavigationAgent::Goal::Arrived;
    }
}

void NavigationWorld::Follow(NavigationAgent& agent) {
    if (agent._crowdIndex < 0) {
        return;
    }
    if (_crowd.IsLost(agent._crowdIndex)) {
        // Its mesh went away; it stays where it is until mesh comes back or it is moved.
        Leave(agent);
        return;
    }
    if (agent._goal == NavigationAgent::Goal::Walking &&
        _crowd.HasArrived(agent._crowdIndex, agent._stoppingDistance)) {
        agent._goal = NavigationAgent::Goal::Arrived;
        _crowd.Halt(agent._crowdIndex);
    }
    glm::vec3 position = _crowd.Position(agent._crowdIndex);
    // Agents that stand still do not touch their transform, which spares other components the
    // notice of a move.
    if (position != agent._crowdPosition) {
        WritePosition(agent, position);
    }
}

void NavigationWorld::Place(NavigationAgent& agent) {
    // Cleared even if no slot is found, so an agent off the mesh does not search every tick. A
    // mesh change, a warp or reactivation sets it again.
    agent._needsPlacement = false;
    Leave(agent);
    std::optional<int> slot = _crowd.Add(agent.GetTransform().Position(), agent.Parameters());
    if (!slot) {
        return;
    }
    agent._crowdIndex = *slot;
    // This is the object's position, not the crowd's. If the crowd put the agent elsewhere,
    // `Follow` sees the difference and moves the object there.
    agent._crowdPosition = agent.GetTransform().Position();
    // A new slot knows no destination, so a walking agent has to ask again.
    agent._destinationChanged = agent._goal == NavigationAgent::Goal::Walking;
}

void NavigationWorld::Leave(NavigationAgent& agent) {
    if (agent._crowdIndex >= 0) {
        _crowd.Remove(agent._crowdIndex);
        agent._crowdIndex = -1;
    }
}

void NavigationWorld::WritePosition(NavigationAgent& agent, glm::vec3 position) {
    agent._crowdPosition = position;
    // Raised only while `SetPosition` runs, so that code called from inside it can tell this move
    // from others.
    agent._writingPosition = true;
    agent.GetTransform().SetPosition(position);
    agent._writingPosition = false;
    // Read back, so it holds what the transform reports, not what was passed in.
    agent._objectPosition = agent.GetTransform().Position();
}

} // namespace roomfall
