#pragma once

#include "scene/Object.h"

#include <cstddef>
#include <vector>

namespace roomfall {

class GameObject;
class Scene;
class Transform;

// Something attached to a scene object. Components get calls from the scene on entering it, on
// creation (when
// their object is first active in a scene, after every reference of a cloned tree has been
// remapped), on becoming active and enabled or ceasing to be, and on destruction (only when
// creation was called).
class Component : public Object {
public:
    GameObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    // Whether the component is attached to an object that is in a scene.
    bool InScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

protected:
    // The component joined a scene, its object active or not, with its fields already set when it
    // comes from content or is a copy: the place to prepare what play will need (room for data,
    // assets) so that the first activation, often in the middle of a fight, does not have to.
    virtual void OnEnterScene() {}
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    // The component became active and enabled (after its creation, on activation of its object
    // or on being enabled), or stopped being so (also just before its destruction).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The world position, rotation or scale of the object may have changed: its own transform or
    // a parent's was set, or it moved to another parent. Called only once the component has
    // asked with ListenForTransformChanges, so that moving an object costs nothing for the
    // components that do not care.
    virtual void OnTransformChanged() {}
    void ListenForTransformChanges();
    // The object moved to another layer.
    virtual void OnLayerChanged() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    // Whether OnEnable was the last of the two calls made.
    bool _enableNotified = false;
    // Position in the scene's list of components, kept by the scene.
    std::size_t _sceneIndex = 0;
    // The scene's list of the components of this exact type, and the position in it.
    std::vector<Component*>* _typeList = nullptr;
    std::size_t _typeListIndex = 0;
};

} // namespace roomfall
