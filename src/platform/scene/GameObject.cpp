/*
 * Implements the object tree: ownership of children and components, cached active flags, and the
 * spreading of transform changes. Moving an object passes through DetachChild and AdoptChild, or
 * the scene's root list, and these keep the parent pointer, stale marks and listener counts right.
 * Active flags are refreshed separately: through the scene for live objects, directly for trees
 * outside one. Each object caches how many listeners its tree holds and whether everything below
 * is already stale, which lets a transform change skip whole branches.
 */
#include "scene/GameObject.h"

#include "scene/Component.h"
#include "scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace roomfall {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
}

// Defined here, where Component is a complete type, because destroying the component list has to
// delete its elements.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("layer " + std::to_string(layer) + " of '" + _name + "' is outside 0-31");
    }
    if (layer == _layer) {
        return;
    }
    // Stored before the calls, so a component that reads the layer in OnLayerChanged gets the new
    // one.
    _layer = layer;
    for (const auto& component : _components) {
        component->OnLayerChanged();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    if (_scene) {
        _scene->ChangeActivation(*this);
    } else {
        SyncActiveInHierarchy();
    }
}

void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& activated,
                                          std::vector<GameObject*>& deactivated) {
    bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // An unchanged flag ends the walk, since descendants depend on this object only through it. If
    // a parent is switched on while a child's own flag is off, the parent is listed and the
    // child's branch is not searched further.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    (active ? activated : deactivated).push_back(this);
    for (const auto& child : _children) {
        child->RefreshActiveInHierarchy(activated, deactivated);
    }
}

std::size_t GameObject::SiblingIndex() const {
    if (!_parent) {
        return 0;
    }
    for (std::size_t index = 0; index < _parent->_children.size(); ++index) {
        if (_parent->_children[index].get() == this) {
            return index;
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    auto current = std::find_if(siblings.begin(), siblings.end(),
                                [this](const auto& child) { return child.get() == this; });
    // Ownership leaves the list before the slot is erased; otherwise the erase would destroy this
    // object.
    std::unique_ptr<GameObject> self = std::move(*current);
    siblings.erase(current);
    // The index counts places after the removal: in A, B, C, D, moving A to 2 leaves B, C, D and
    // then gives B, C, A, D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                    std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (_parent) {
        SetSiblingIndex(_parent->_children.size());
    } else if (_scene) {
        _scene->AddRoot(_scene->DetachRoot(*this));
    }
}

// Takes one name per round: "Menu/Start" gives "Menu", then "Start". Among siblings of the same
// name the first is followed, without going back to try the others. An empty path returns this
// object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

GameObject& GameObject::AddChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& added = *child;
    AdoptChild(std::move(child));
    // Set before the child enters the scene, so that it is registered with its flag already right.
    added._activeInHierarchy = _activeInHierarchy && added._activeSelf;
    if (_scene) {
        added.EnterScene(_scene);
    }
    return added;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (_scene) {
        throw std::logic_error("'" + _name + "' is in a scene; live objects are instantiated instead");
    }
    GameObject& added = *child;
    AdoptChild(std::move(child));
    added.SyncActiveInHierarchy();
    return added;
}

// Links the child but leaves its active flags and scene to the caller.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    child->_parent = this;
    // Besides the child's new world placement, this keeps _descendantsStale true to its word if it
    // is already set on this object: a fresh child below it would be passed over by later moves.
    child->MarkTransformStale();
    CountListeners(static_cast<std::ptrdiff_t>(child->_listenersInTree));
    _children.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == &child) {
            std::unique_ptr<GameObject> detached = std::move(*it);
            _children.erase(it);
            // Must run while this object still counts the child's listeners, taking them off here
            // and on every parent above.
            CountListeners(-static_cast<std::ptrdiff_t>(detached->_listenersInTree));
            detached->_parent = nullptr;
            detached->MarkTransformStale();
            return detached;
        }
    }
    throw std::logic_error("'" + child._name + "' is not a child of '" + _name + "'");
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return;
    }
    // Starts at the new parent itself, so making an object its own parent is refused too. Both
    // this check and the next come before any change to the tree.
    for (const GameObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw std::logic_error("'" + _name + "' cannot become a child of its own descendant");
        }
    }
    if (!_scene || (parent && parent->_scene != _scene)) {
        throw std::logic_error("'" + _name + "' can only be moved within its scene");
    }
    // Read before detaching, because the world values depend on the old parent.
    glm::vec3 position = _transform.Position();
    glm::quat rotation = _transform.Rotation();
    glm::vec3 scale = _transform.LossyScale();

    std::unique_ptr<GameObject> self = _parent ? _parent->DetachChild(*this) : _scene->DetachRoot(*this);
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        _scene->AddRoot(std::move(self));
    }
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->_transform.LossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale: a world scale of 2 under a parent scaled by 4 becomes a
        // local scale of 0.5.
        _transform.SetLocalScale(scale / parentScale);
    } else {
        // Adopting only marked the transforms stale without a call, so the listeners still have to
        // be told here.
        NotifyTransformChanged();
    }
    // Comes last, because the new parent may differ in its active flag.
    _scene->ChangeActivation(*this);
}

// The owner is set before the scene hears of the component, so its callbacks can use Owner().
// Outside a scene nothing more happens until EnterScene registers it.
Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached._owner = this;
    _components.push_back(std::move(component));
    if (_scene) {
        _scene->Register(attached);
        if (_activeInHierarchy) {
            _scene->CreateComponent(attached);
        }
    }
    return attached;
}

void GameObject::NotifyTransformChanged() {
    _transform._worldStale = true;
    // By index: a listener may start listening more components.
    for (std::size_t index = 0; index < _transformListeners.size(); ++index) {
        _transformListeners[index]->OnTransformChanged();
    }
    // Equal counts mean that the listeners in this tree all sit on this object. With 3 here and 3
    // in the tree, nobody below needs a call, and stale descendants need no marking.
    if (_descendantsStale && _listenersInTree == _transformListeners.size()) {
        return;
    }
    // Cleared again by any descendant worked out while the children are visited.
    _descendantsStale = true;
    // A stale child has stale descendants already; it is visited only for its listeners.
    for (const auto& child : _children) {
        if (!child->_transform._worldStale || child->_listenersInTree > 0) {
            child->NotifyTransformChanged();
        }
    }
}

void GameObject::MarkTransformStale() {
    _transform._worldStale = true;
    if (_descendantsStale) {
        return;
    }
    _descendantsStale = true;
    for (const auto& child : _children) {
        // A stale child already has stale descendants, so its branch can be skipped.
        if (!child->_transform._worldStale) {
            child->MarkTransformStale();
        }
    }
}

// Asking twice has no effect; a second entry would double the calls and the count.
void GameObject::ListenForTransformChanges(Component& component) {
    if (std::find(_transformListeners.begin(), _transformListeners.end(), &component) !=
        _transformListeners.end()) {
        return;
    }
    _transformListeners.push_back(&component);
    CountListeners(1);
}

void GameObject::CountListeners(std::ptrdiff_t count) {
    for (GameObject* object = this; object; object = object->_parent) {
        // A negative count works although the total is unsigned, because the addition wraps: 5
        // with -2 added gives 3.
        object->_listenersInTree += count;
    }
}

// Visits the whole tree even where a flag stays the same, because the flags below may not have
// been worked out yet.
void GameObject::SyncActiveInHierarchy() {
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (const auto& child : _children) {
        child->SyncActiveInHierarchy();
    }
}

void GameObject::EnterScene(Scene* scene) {
    _scene = scene;
    scene->Register(*this);
    for (const auto& component : _components) {
        scene->Register(*component);
    }
    // Going by index keeps the loop valid if children are added while one enters the scene.
    for (std::size_t index = 0; index < _children.size(); ++index) {
        _children[index]->EnterScene(scene);
    }
}

} // namespace roomfall
