#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

class GameObject;

// Position, rotation and scale of one scene object relative to its parent. World values are
// derived through the chain of parents when first asked for and kept until this transform or a
// parent's changes, so reading them again costs nothing.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    glm::vec3 LocalPosition() const { return _localPosition; }
    glm::quat LocalRotation() const { return _localRotation; }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(glm::vec3 position);
    void SetLocalRotation(glm::quat rotation);
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // The world scale, ignoring any shear that rotated parents with uneven scale would add.
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }

private:
    friend class GameObject;

    const Transform* ParentTransform() const;
    // Works the world values out again if this transform or a parent's changed since.
    void RefreshWorld() const;

    GameObject& _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // The world values as last worked out. While a transform is stale so is every transform
    // below it; GameObject marks them.
    mutable bool _worldStale = true;
    mutable glm::mat4 _worldMatrix{1.0f};
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _lossyScale{1.0f};
};

} // namespace roomfall
