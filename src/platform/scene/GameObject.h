#pragma once

#include "scene/Object.h"
#include "scene/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

class Component;
class Scene;

// A node of the scene: name, tag, layer, an own active flag, a transform, ordered children and
// components. Parents own their children; a root is owned by its scene, or by whoever built it
// when it is a template outside any scene.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    // Tells the object's components when the layer changes.
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    // Own flag and the flag of every parent.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children.at(index); }
    std::size_t SiblingIndex() const;
    // Moves this object to another place among its parent's children (0 is first, drawn first);
    // an index past the end moves it last. Roots keep their place.
    void SetSiblingIndex(std::size_t index);
    // Moves this object last among its parent's children, or among the scene's roots for a root:
    // where a freshly made object goes, so that a pooled object used again stands in the order of
    // its use.
    void SetAsLastSibling();
    // Looks a descendant up by names separated by '/', such as "Canvas/Menu/Start".
    GameObject* FindChild(std::string_view path) const;
    // Creates a child at the end of the children; it is live at once when this object is.
    GameObject& AddChild(std::string name);
    // Adds a tree built outside any scene as the last child; only for objects outside a scene.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    // Moves this object under another parent, or to the scene's roots for nullptr, keeping its
    // world position and rotation unless told otherwise.
    void SetParent(GameObject* parent, bool keepWorldPose = true);

    Scene* GetScene() const { return _scene; }

    // Marks the world values of this object's transform and of every descendant's as stale, and
    // tells the components that listen for transform changes, here and below, that their world
    // placement may have changed. Transforms call it on every change.
    void NotifyTransformChanged();
    // From now on `component`, one of this object's, hears of every change of its world
    // placement through OnTransformChanged.
    void ListenForTransformChanges(Component& component);

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);
    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    template <class T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // This object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        for (const auto& child : _children) {
            child->GetComponentsInChildren(found, includeInactive);
        }
    }
    // This object first, then its parents upward.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class Scene;
    friend class Transform;

    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void AdoptChild(std::unique_ptr<GameObject> child);
    void RefreshActiveInHierarchy(std::vector<GameObject*>& activated, std::vector<GameObject*>& deactivated);
    // Sets the cached flags of this tree from the own flags, without notifying anyone; for trees
    // that are not yet live.
    void SyncActiveInHierarchy();
    void EnterScene(Scene* scene);
    // Marks this transform and every one below it stale, without telling anyone.
    void MarkTransformStale();
    // Adds `count` to the listeners counted in this tree and in every tree above it.
    void CountListeners(std::ptrdiff_t count);

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Transform _transform{*this};
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    bool _destroyQueued = false;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    // This object's components that listen for transform changes, in the order they asked.
    std::vector<Component*> _transformListeners;
    // Listeners on this object and on all its descendants: a move skips trees without any.
    std::size_t _listenersInTree = 0;
    // Whether every descendant's world values are known to be stale, so that a move of this
    // object need not visit children that have no listeners. Transform clears it.
    bool _descendantsStale = false;
};

} // namespace roomfall
