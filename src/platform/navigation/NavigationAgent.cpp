/*
 * Holds the game-facing side of a walking agent. Setting a destination or moving the object only
 * records a goal or flag for the NavigationWorld to take up later, while stopping, warping and
 * speed changes are passed to it at once. OnCreate looks the world up; where there is none, _world
 * stays null and the same calls change just the component and its transform.
 */
#include "navigation/NavigationAgent.h"

#include "navigation/NavigationWorld.h"
#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

namespace roomfall {

void NavigationAgent::Describe(TypeBuilder& type) {
    type.Field("_speed", &NavigationAgent::_speed)
        .Within(0, 100)
        .Field("_radius", &NavigationAgent::_radius)
        .Within(0, 10)
        .Field("_height", &NavigationAgent::_height)
        .Within(0, 20)
        .Field("_acceleration", &NavigationAgent::_acceleration)
        .Within(0, 1000)
        .Field("_stoppingDistance", &NavigationAgent::_stoppingDistance)
        .Within(0, 100);
}

void NavigationAgent::OnCreate() {
    _objectPosition = GetTransform().Position();
    _destination = _objectPosition;
    _world = GetScene().GetSystem<NavigationWorld>();
    if (_world) {
        _world->AddAgent(*this);
        ListenForTransformChanges();
    }
}

void NavigationAgent::OnDestroy() {
    if (_world) {
        _world->RemoveAgent(*this);
        _world = nullptr;
    }
}

void NavigationAgent::OnTransformChanged() {
    // Position writes made under _writingPosition, as in Warp, must not count as a move by game
    // code.
    if (!_world || _writingPosition) {
        return;
    }
    // Turning the object leaves its position as it was; only a move puts the agent down anew.
    glm::vec3 position = GetTransform().Position();
    if (position != _objectPosition) {
        _objectPosition = position;
        _needsPlacement = true;
    }
}

void NavigationAgent::SetDestination(glm::vec3 destination) {
    // An Arrived goal matches too, so repeating a reached destination does not restart the walk.
    // After Stop the goal is None and the same point is accepted again.
    if (_goal != Goal::None && destination == _destination) {
        return;
    }
    _destination = destination;
    _goal = Goal::Walking;
    _destinationChanged = true;
}

void NavigationAgent::Stop() {
    _goal = Goal::None;
    _destinationChanged = false;
    _destination = GetTransform().Position();
    if (_world) {
        _world->HaltAgent(*this);
    }
}

void NavigationAgent::SetSpeed(float speed) {
    _speed = speed;
    if (_world) {
        _world->UpdateAgentParameters(*this);
    }
}

bool NavigationAgent::HasPath() const {
    // A destination set since the last frame counts: the crowd takes it up in the next step.
    return _world && _goal == Goal::Walking && IsOnMesh() &&
           (_destinationChanged || _world->AgentFollowsPath(*this));
}

float NavigationAgent::RemainingDistance() const {
    return HasPath() ? _world->AgentRemainingDistance(*this) : 0.0f;
}

void NavigationAgent::Warp(glm::vec3 position) {
    _goal = Goal::None;
    _destinationChanged = false;
    _destination = position;
    _writingPosition = true;
    GetTransform().SetPosition(position);
    _writingPosition = false;
    // Read back rather than copied from the argument: OnTransformChanged compares exactly, and
    // rounding in the transform would otherwise look like a move.
    _objectPosition = GetTransform().Position();
    if (_world) {
        _world->WarpAgent(*this);
        _destination = _objectPosition;
    }
}

} // namespace roomfall
