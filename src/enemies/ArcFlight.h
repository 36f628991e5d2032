#pragma once

#include "enemies/LandingMarker.h"
#include "enemies/PathFollower.h"
#include "platform/math/CubicBezierPath.h"

#include <glm/vec3.hpp>

namespace roomfall {

class GameObject;
class Scene;
class Transform;

// The flight of an arcing shot, a lobbing enemy's shell or the rocket boss's missile alike: along
// its curved path a step a frame, its landing marker growing toward `markerScale` in as many
// steps as the path has points. It keeps where the shot's blast goes: the last path point
// reached, or where the shot started before it reached any, and once landed that point at the
// markers' height.
class ArcFlight {
public:
    // Lays the marker (the shot's child; see LandingMarker) where the path ends, its outline at
    // `outlineScale`.
    ArcFlight(const GameObject& shot, CubicBezierPath path, float speed, GameObject* marker,
              float outlineScale, float markerScale);

    // One frame's flight of the shot; true when it has landed.
    bool Fly(Transform& shot, float deltaTime);

    // Puts a pooled shot away together with its marker and outline, each back where `model` (the
    // template the shot is a copy of) has it, so that the next flight finds them as a fresh copy
    // would; a shot that lost a part to something else is destroyed with what is left of it, and
    // its pool makes a fresh copy in its turn.
    void PutAway(Scene& scene, GameObject* shot, const GameObject& model) const;

    glm::vec3 Impact() const { return _impact; }
    float BlastRadius() const { return _marker.BlastRadius(); }
    GameObject* Marker() const { return _marker.Marker(); }
    GameObject* Outline() const { return _marker.Outline(); }

private:
    PathFollower _follower;
    LandingMarker _marker;
    float _scaleStep;
    glm::vec3 _impact;
};

} // namespace roomfall
