#pragma once

#include "navigation/NavigationAgentParameters.h"
#include "scene/Component.h"

#include <glm/vec3.hpp>

namespace roomfall {

class NavigationWorld;
class TypeBuilder;

// A character that walks on the scene's navigation mesh. It joins the scene's crowd when it is
// created over the mesh, or later once mesh appears under it; it leaves the crowd when it is
// destroyed, and while it is switched off (from the next frame step on, before anything moves). Its object's
// position is the agent's feet and is kept in step both ways: the crowd moves the object, and when game code
// moves the object (or a parent) the agent is put down at the new place, keeping its destination.
//
// Agents only act in a scene with a NavigationWorld; elsewhere they stand as plain objects.
class NavigationAgent : public Component {
public:
    static void Describe(TypeBuilder& type);

    // Walks to the mesh point nearest to `destination`, around obstacles and other agents, and
    // stops within the stopping distance of it. Setting the destination it is already walking to
    // or standing at changes nothing, so callers may set it every tick.
    void SetDestination(glm::vec3 destination);
    glm::vec3 Destination() const { return _destination; }
    // Stands still where it is at once: no destination and no speed left.
    void Stop();
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    // Walking toward a destination it has not reached: it is on the mesh and its destination is
    // on the mesh too.
    bool HasPath() const;
    // Length of the path left to the destination (to the nearest reachable point when the
    // destination cannot be reached); 0 without a path.
    float RemainingDistance() const;
    // Moves the object to `position` and puts the agent down there at once, onto the nearest
    // mesh point when there is mesh near; it then stands there without a destination.
    void Warp(glm::vec3 position);
    bool IsOnMesh() const { return _crowdIndex >= 0; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTransformChanged() override;

private:
    friend class NavigationWorld;

    enum class Goal { None, Walking, Arrived };

    NavigationAgentParameters Parameters() const { return {_radius, _height, _speed, _acceleration}; }

    float _speed = 3.5f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;

    NavigationWorld* _world = nullptr;
    // The rest is kept by the world: the agent's slot in the crowd (-1 while off the mesh), what
    // it is walking to, and what the next frame step has to take up.
    int _crowdIndex = -1;
    Goal _goal = Goal::None;
    glm::vec3 _destination{0.0f};
    bool _destinationChanged = false;
    bool _needsPlacement = false;
    bool _wasActive = true;
    bool _writingPosition = false;
    // Where the crowd last put the agent, and where its object was after that or after game code
    // last moved it.
    glm::vec3 _crowdPosition{0.0f};
    glm::vec3 _objectPosition{0.0f};
};

} // namespace roomfall
