/*
 * Eases the camera after the player by a fixed fraction per call, so its speed depends on how
 * often Follow runs. Take must come first, as it finds the camera and measures the offset; without
 * a camera Follow does nothing. TurnOffset only changes the goal, which later Follow calls
 * approach.
 */
#include "player/CameraFollow.h"

#include "platform/graphics/Camera.h"
#include "platform/math/Rotation.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace roomfall {

void CameraFollow::Take(Scene& scene, const Transform& player) {
    _camera = Camera::Main(scene);
    if (!_camera) {
        return;
    }
    _camera->Owner().SetParent(nullptr);
    _offset = player.Position() - _camera->GetTransform().Position();
    _defaultOffset = _offset;
    _defaultFieldOfView = _camera->FieldOfView();
}

void CameraFollow::Follow(const Transform& player) {
    if (!_camera) {
        return;
    }
    Transform& camera = _camera->GetTransform();
    const glm::vec3 position = player.Position();
    // The camera keeps its height over the ground, not over the player.
    const glm::vec3 goal(position.x - _offset.x, -_offset.y, position.z - _offset.z);
    camera.SetPosition(Lerp(camera.Position(), goal, FollowFactor));
    const glm::vec3 lookAt(position.x, 0.0f, position.z);
    camera.SetRotation(Slerp(camera.Rotation(), LookRotation(lookAt - camera.Position()), TurnFactor));
    _camera->SetFieldOfView(Lerp(_camera->FieldOfView(), _defaultFieldOfView, FieldOfViewFactor));
}

void CameraFollow::TurnOffset(const GameObject& door) {
    // Turns the offset measured at the start, not the current one, so the turns of successive
    // doors do not add up.
    _offset = door.GetTransform().Rotation() * _defaultOffset;
}

} // namespace roomfall
