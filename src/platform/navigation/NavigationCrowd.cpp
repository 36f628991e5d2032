#include "navigation/NavigationCrowd.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace roomfall {

namespace {

// A destination that moves at most this far from the last one (a target walking away, one
// frame's worth) is followed by stretching the agent's path instead of planning it anew, which
// would also make the crowd gather the walls around the agent again.
constexpr float FollowedMove = 1.0f;
// How close to its stopping point an agent counts as arrived.
constexpr float ArrivalTolerance = 0.02f;
// Corners looked at when measuring the path left; beyond them the rest is taken as straight.
constexpr int MeasuredCorners = 32;

glm::vec3 ToVector(const float* value) {
    return {value[0], value[1], value[2]};
}

dtCrowdAgentParams ToDetour(const NavigationAgentParameters& parameters) {
    dtCrowdAgentParams detour{};
    detour.radius = parameters.Radius;
    detour.height = parameters.Height;
    detour.maxAcceleration = parameters.MaxAcceleration;
    detour.maxSpeed = parameters.MaxSpeed;
    // Neighbours and walls within eight radii steer the agent; its path is straightened by
    // looking up to thirty radii ahead.
    detour.collisionQueryRange = parameters.Radius * 8.0f;
    detour.pathOptimizationRange = parameters.Radius * 30.0f;
    detour.separationWeight = 2.0f;
    detour.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    detour.obstacleAvoidanceType = 0;
    detour.queryFilterType = 0;
    return detour;
}

dtCrowd* CreateCrowd(int capacity, const NavigationSettings& settings, dtNavMesh& mesh) {
    dtCrowd* crowd = dtAllocCrowd();
    // The crowd sizes its neighbour grid and its search for lost agents by the largest radius.
    if (!crowd || !crowd->init(capacity, settings.AgentRadius * 2.0f, &mesh)) {
        dtFreeCrowd(crowd);
        throw std::runtime_error("the navigation crowd could not be created");
    }
    // A medium sampling of velocities around obstacles: good enough steering for a crowd of
    // enemies at a cost that stays small with many agents. Looking one second ahead (rather than
    // the default two and a half) keeps agents from slowing down for walls far beyond their
    // destination while they still steer around each other.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.horizTime = 1.0f;
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
}

// The length of the line from `from` through `count` corners.
float LengthThrough(glm::vec3 from, const float* corners, int count) {
    float length = 0.0f;
    for (int corner = 0; corner < count; ++corner) {
        glm::vec3 to = ToVector(&corners[corner * 3]);
        length += glm::distance(from, to);
        from = to;
    }
    return length;
}

// The polygon nearest to `point` within the extents around it, 0 for none, and the point on it.
dtPolyRef FindNearest(dtCrowd& crowd, glm::vec3 point, glm::vec3 halfExtents, float* nearest) {
    dtPolyRef polygon = 0;
    crowd.getNavMeshQuery()->findNearestPoly(glm::value_ptr(point), glm::value_ptr(halfExtents),
                                             crowd.getFilter(0), &polygon, nearest);
    return polygon;
}

bool IsPathState(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

NavigationCrowd::NavigationCrowd(dtNavMesh& mesh, const NavigationSettings& settings)
    : _mesh(mesh), _settings(settings), _capacity(settings.InitialAgentCapacity),
      _crowd(CreateCrowd(_capacity, settings, mesh), dtFreeCrowd), _approachEnds(_capacity) {
}

NavigationCrowd::~NavigationCrowd() = default;

std::optional<int> NavigationCrowd::Add(glm::vec3 position, const NavigationAgentParameters& parameters) {
    float nearest[3];
    if (!FindNearest(*_crowd, position, _settings.SearchHalfExtents, nearest)) {
        return std::nullopt;
    }
    dtCrowdAgentParams detour = ToDetour(parameters);
    int agent = _crowd->addAgent(nearest, &detour);
    if (agent < 0) {
        Grow();
        agent = _crowd->addAgent(nearest, &detour);
    }
    _approachEnds[agent].reset();
    return agent;
}

void NavigationCrowd::Grow() {
    int capacity = _capacity * 2;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> grown(CreateCrowd(capacity, _settings, _mesh), dtFreeCrowd);
    // Every slot is taken in order, empty ones by a stand-in removed afterwards, so that each
    // agent keeps its slot. Agents keep their velocity and destination; their paths are planned
    // anew.
    dtCrowdAgentParams standIn = ToDetour({});
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    for (int slot = 0; slot < _capacity; ++slot) {
        const dtCrowdAgent* agent = _crowd->getAgent(slot);
        if (!agent->active) {
            grown->addAgent(origin, &standIn);
            continue;
        }
        grown->addAgent(agent->npos, &agent->params);
        std::copy_n(agent->vel, 3, grown->getEditableAgent(slot)->vel);
        if (IsPathState(agent->targetState)) {
            grown->requestMoveTarget(slot, agent->targetRef, agent->targetPos);
        } else if (agent->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            grown->requestMoveVelocity(slot, agent->targetPos);
        }
    }
    for (int slot = 0; slot < _capacity; ++slot) {
        if (!_crowd->getAgent(slot)->active) {
            grown->removeAgent(slot);
        }
    }
    _crowd = std::move(grown);
    _capacity = capacity;
    _approachEnds.resize(static_cast<std::size_t>(capacity));
}

void NavigationCrowd::Remove(int agent) {
    _crowd->removeAgent(agent);
    _approachEnds[agent].reset();
}

void NavigationCrowd::SetParameters(int agent, const NavigationAgentParameters& parameters) {
    dtCrowdAgentParams detour = ToDetour(parameters);
    _crowd->updateAgentParameters(agent, &detour);
}

bool NavigationCrowd::RequestDestination(int agent, glm::vec3 destination, bool planAnew) {
    float nearest[3];
    dtPolyRef polygon = FindNearest(*_crowd, destination, _settings.SearchHalfExtents, nearest);
    if (!polygon) {
        _approachEnds[agent].reset();
        _crowd->resetMoveTarget(agent);
        return false;
    }
    if (!planAnew && FollowMovedDestination(agent, ToVector(nearest))) {
        return true;
    }
    _approachEnds[agent].reset();
    return _crowd->requestMoveTarget(agent, polygon, nearest);
}

bool NavigationCrowd::FollowMovedDestination(int agent, glm::vec3 destination) {
    dtCrowdAgent* walker = _crowd->getEditableAgent(agent);
    std::optional<glm::vec3>& end = _approachEnds[agent];
    if (end) {
        if (glm::distance(*end, destination) > FollowedMove) {
            return false;
        }
        end = destination;
        return true;
    }
    if (walker->targetState != DT_CROWDAGENT_TARGET_VALID || walker->partial ||
        glm::distance(ToVector(walker->targetPos), destination) > FollowedMove) {
        return false;
    }
    // The corridor only reads the mesh through the query; it asks for a mutable one all the same.
    auto* query = const_cast<dtNavMeshQuery*>(_crowd->getNavMeshQuery());
    dtPathCorridor& corridor = walker->corridor;
    if (!corridor.moveTargetPosition(glm::value_ptr(destination), query, _crowd->getFilter(0)) ||
        glm::distance(ToVector(corridor.getTarget()), destination) > 1e-3f) {
        return false;
    }
    walker->targetRef = corridor.getLastPoly();
    std::copy_n(corridor.getTarget(), 3, walker->targetPos);
    return true;
}

void NavigationCrowd::Halt(int agent) {
    _crowd->resetMoveTarget(agent);
    _approachEnds[agent].reset();
    dtCrowdAgent* moving = _crowd->getEditableAgent(agent);
    for (float* velocity : {moving->vel, moving->nvel, moving->dvel}) {
        velocity[0] = velocity[1] = velocity[2] = 0.0f;
    }
}

void NavigationCrowd::Update(float delta) {
    _crowd->update(delta, nullptr);
}

glm::vec3 NavigationCrowd::Position(int agent) const {
    return ToVector(_crowd->getAgent(agent)->npos);
}

bool NavigationCrowd::IsLost(int agent) const {
    return _crowd->getAgent(agent)->state == DT_CROWDAGENT_STATE_INVALID;
}

bool NavigationCrowd::IsFollowingPath(int agent) const {
    return IsPathState(_crowd->getAgent(agent)->targetState) || _approachEnds[agent];
}

bool NavigationCrowd::Approach(int agent, float stoppingDistance) {
    const dtCrowdAgent* walker = _crowd->getAgent(agent);
    std::optional<glm::vec3>& end = _approachEnds[agent];
    bool approaching = end.has_value();
    if (!approaching) {
        if (walker->targetState != DT_CROWDAGENT_TARGET_VALID || walker->ncorners != 1 ||
            !(walker->cornerFlags[0] & DT_STRAIGHTPATH_END)) {
            return false;
        }
        end = ToVector(walker->cornerVerts);
    }
    glm::vec3 offset = *end - ToVector(walker->npos);
    offset.y = 0.0f;
    float distance = glm::length(offset);
    float left = distance - stoppingDistance;
    if (left <= ArrivalTolerance) {
        Halt(agent);
        return true;
    }
    float acceleration = walker->params.maxAcceleration;
    float speed = glm::length(ToVector(walker->vel));
    float brakingDistance = speed * speed / (2.0f * acceleration);
    if (!approaching && left > std::max(brakingDistance, walker->params.radius * 2.0f)) {
        end.reset();
        return false;
    }
    float approachSpeed = std::min(walker->params.maxSpeed, std::sqrt(2.0f * acceleration * left));
    glm::vec3 velocity = offset * (approachSpeed / distance);
    _crowd->requestMoveVelocity(agent, glm::value_ptr(velocity));
    return false;
}

bool NavigationCrowd::HasArrived(int agent, float distance) const {
    const dtCrowdAgent* walker = _crowd->getAgent(agent);
    if (walker->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return false;
    }
    // The crowd keeps the next few corners of the path; the end is among them when it is near.
    if (walker->ncorners == 0) {
        return true;
    }
    if (!(walker->cornerFlags[walker->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        return false;
    }
    return LengthThrough(ToVector(walker->npos), walker->cornerVerts, walker->ncorners) <=
           std::max(distance, ArrivalTolerance);
}

float NavigationCrowd::RemainingDistance(int agent) const {
    const dtCrowdAgent* walker = _crowd->getAgent(agent);
    glm::vec3 position = ToVector(walker->npos);
    if (_approachEnds[agent]) {
        return glm::distance(position, *_approachEnds[agent]);
    }
    if (walker->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return glm::distance(position, ToVector(walker->targetPos));
    }
    const dtPathCorridor& corridor = walker->corridor;
    float corners[MeasuredCorners * 3];
    unsigned char flags[MeasuredCorners];
    int count = 0;
    _crowd->getNavMeshQuery()->findStraightPath(walker->npos, corridor.getTarget(), corridor.getPath(),
                                                corridor.getPathCount(), corners, flags, nullptr, &count,
                                                MeasuredCorners);
    float left = LengthThrough(position, corners, count);
    if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END)) {
        glm::vec3 last = count == 0 ? position : ToVector(&corners[(count - 1) * 3]);
        left += glm::distance(last, ToVector(corridor.getTarget()));
    }
    return left;
}

} // namespace roomfall
