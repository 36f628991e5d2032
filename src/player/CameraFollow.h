#pragma once

#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace roomfall {

class Camera;
class GameObject;
class Scene;
class Transform;

// The main camera's chase of the player. Taken at the start of the run, the camera leaves its
// parent and keeps its start-up offset from the player; each physics tick it eases toward the
// player's ground position, turns to look at it and eases its field of view toward the one rooms
// and forks ask for. Passing a door turns the offset by the door's rotation.
class CameraFollow {
public:
    static constexpr float FollowFactor = 0.1f;
    static constexpr float TurnFactor = 0.15f;
    static constexpr float FieldOfViewFactor = 0.05f;

    // Takes the scene's main camera, when there is one, and measures its offset from `player`.
    void Take(Scene& scene, const Transform& player);
    void Follow(const Transform& player);
    void TurnOffset(const GameObject& door);
    void SetFieldOfView(float fov) { _defaultFieldOfView = fov; }
    float FieldOfView() const { return _defaultFieldOfView; }

private:
    Ref<Camera> _camera;
    glm::vec3 _offset{0.0f};
    glm::vec3 _defaultOffset{0.0f};
    float _defaultFieldOfView = 60.0f;
};

} // namespace roomfall
