/*
 * Turns local position, rotation and scale into world values and back, caching the world side.
 * Setters write local values and notify the owning object; world getters first call RefreshWorld,
 * which climbs through stale parents and then computes downwards. World setters convert their
 * input into the parent's space, so only local values are ever set directly.
 */
#include "scene/Transform.h"

#include "scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace roomfall {

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    _owner.NotifyTransformChanged();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    _localRotation = glm::normalize(rotation);
    _owner.NotifyTransformChanged();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    _owner.NotifyTransformChanged();
}

glm::mat4 Transform::LocalMatrix() const {
    // Points are scaled first, then rotated, then translated, so the object's own scale does not
    // stretch its position.
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(matrix, _localScale);
}

void Transform::RefreshWorld() const {
    if (!_worldStale) {
        return;
    }
    if (const Transform* parent = ParentTransform()) {
        // The parent's cached fields are read directly below, so they must be current first; the
        // climb ends at a fresh parent or a root.
        parent->RefreshWorld();
        _worldMatrix = parent->_worldMatrix * LocalMatrix();
        _worldPosition = glm::vec3(parent->_worldMatrix * glm::vec4(_localPosition, 1.0f));
        _worldRotation = parent->_worldRotation * _localRotation;
        _lossyScale = parent->_lossyScale * _localScale;
        // This transform is about to become current, so the parent can no longer count all its
        // descendants as stale.
        _owner._parent->_descendantsStale = false;
    } else {
        _worldMatrix = LocalMatrix();
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _worldStale = false;
}

glm::mat4 Transform::WorldMatrix() const {
    RefreshWorld();
    return _worldMatrix;
}

glm::vec3 Transform::Position() const {
    RefreshWorld();
    return _worldPosition;
}

glm::quat Transform::Rotation() const {
    RefreshWorld();
    return _worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    RefreshWorld();
    return _lossyScale;
}

void Transform::SetPosition(glm::vec3 position) {
    const Transform* parent = ParentTransform();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    const Transform* parent = ParentTransform();
    // Both local values are written before the one notification, unlike calling the two setters in
    // turn.
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    _localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    _owner.NotifyTransformChanged();
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    RefreshWorld();
    return glm::vec3(_worldMatrix * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    RefreshWorld();
    // The inverse exists only while no scale on this transform or its parents is zero on an axis.
    return glm::vec3(glm::inverse(_worldMatrix) * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    return Rotation() * localDirection;
}

} // namespace roomfall
