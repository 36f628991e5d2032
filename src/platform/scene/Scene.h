#pragma once

#include "input/ScreenSpace.h"
#include "scene/Behaviour.h"
#include "scene/GameObject.h"
#include "scene/SceneDescription.h"
#include "scene/SceneServices.h"
#include "scene/SceneSystem.h"
#include "time/RoutineFramePool.h"
#include "time/RoutineScheduler.h"
#include "time/Time.h"
#include "time/TimedCallQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace roomfall {

// The live game world: its objects, their components, the clocks, timed calls and routines,
// and the frame loop that drives them all.
//
// One frame (Step) runs: first activations due; the physics ticks due at the physics step of
// scaled time, each followed by the systems' physics step and the routines waiting for a physics
// tick; the frame ticks and the systems' frame step; timed calls, then routines waiting for the
// next frame or for seconds; the late ticks; the render hook; routines waiting for the end of
// the frame; deferred destruction; a requested reload.
class Scene {
public:
    explicit Scene(const SceneServices& services);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const SceneServices& Services() const { return _services; }
    const ComponentRegistry& Registry() const { return _services.Registry; }
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    RoutineFramePool& RoutineFrames() { return _routineFrames; }
    TimedCallQueue& TimedCalls() { return _timedCalls; }

    // Replaces everything in the scene by a fresh copy of the description.
    void Load(const SceneDescription& description);
    // Rebuilds the scene from its description at the end of this frame.
    void RequestReload() { _reloadRequested = true; }
    std::uint64_t LoadCount() const { return _loadCount; }

    void Step(double realDelta);
    // The game screen in screen pixels: the reference 540 x 960 unless the window app gives the
    // scene its window's shape. The main camera projects onto it and the canvas is laid out in it.
    glm::vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }
    // Called between the late ticks and the end of the frame; the window app draws here.
    void SetRenderHook(std::function<void()> render) { _render = std::move(render); }

    // Systems live as long as the scene, across reloads, and step in the order they were added.
    template <class T> T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        _systems.push_back(std::move(system));
        return added;
    }
    template <class T> T* GetSystem() const {
        for (const auto& system : _systems) {
            if (auto* typed = dynamic_cast<T*>(system.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Clones an object tree (a template or a live object) with every component and remaps the
    // references that point inside the tree to the copies.
    GameObject& Instantiate(const GameObject& source, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of this frame, or once `delay` seconds of
    // scaled time have passed.
    void Destroy(GameObject& object, float delay = 0.0f);

    std::span<const std::unique_ptr<GameObject>> Roots() const { return _roots; }
    // A root or a descendant by its path of names, such as "Canvas/Menu".
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    std::size_t ObjectCount() const { return _objectCount; }

    // The first component of type T in creation order whose object is active (or any object
    // with `includeInactive`).
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_final_v<T>) {
            // A final type's own list holds its components in the same order, without the others.
            const auto list = _componentsByType.find(std::type_index(typeid(T)));
            if (list == _componentsByType.end()) {
                return nullptr;
            }
            for (Component* component : list->second) {
                if (component && (includeInactive || component->Owner().ActiveInHierarchy())) {
                    return static_cast<T*>(component);
                }
            }
            return nullptr;
        }
        for (Component* component : ComponentsCastingTo<T>()) {
            if (includeInactive || component->Owner().ActiveInHierarchy()) {
                return dynamic_cast<T*>(component);
            }
        }
        return nullptr;
    }
    // Calls `visit` with each component of type T in creation order, allocating nothing. A final
    // type is visited through its own list, without a walk over every other component.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit visit, bool includeInactive = false) const {
        if constexpr (std::is_final_v<T>) {
            ForEachComponentOfFinalType<T>(visit, includeInactive);
        } else {
            for (Component* component : _components) {
                if (!component || (!includeInactive && !component->Owner().ActiveInHierarchy())) {
                    continue;
                }
                if (auto* typed = dynamic_cast<T*>(component)) {
                    visit(*typed);
                }
            }
        }
    }
    // The same visit for a final component type, through the list the scene keeps of that type's
    // components as they come and go: no walk over every other component. For the renderer's
    // drawables and other per-frame lookups.
    template <class T, class Visit>
    void ForEachComponentOfFinalType(Visit visit, bool includeInactive = false) const {
        static_assert(std::is_final_v<T>, "subclasses would be missing from the type's list");
        const auto list = _componentsByType.find(std::type_index(typeid(T)));
        if (list == _componentsByType.end()) {
            return;
        }
        for (Component* component : list->second) {
            if (component && (includeInactive || component->Owner().ActiveInHierarchy())) {
                visit(static_cast<T&>(*component));
            }
        }
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachObjectOfType<T>([&](T& typed) { found.push_back(&typed); }, includeInactive);
        return found;
    }

private:
    friend class Component;
    friend class GameObject;

    // The components that are a T (a base class or an interface), in creation order.
    struct CastList {
        std::uint64_t Generation = 0;
        std::vector<Component*> Components;
    };
    // The components that are a T, found by one walk over every component and kept until a
    // component comes or goes, so that looking up an interface in a fight costs no walk per hit.
    template <class T> const std::vector<Component*>& ComponentsCastingTo() const {
        CastList& list = _castLists[std::type_index(typeid(T))];
        if (list.Generation != _componentGeneration) {
            list.Components.clear();
            for (Component* component : _components) {
                if (component && dynamic_cast<T*>(component)) {
                    list.Components.push_back(component);
                }
            }
            list.Generation = _componentGeneration;
        }
        return list.Components;
    }

    struct DelayedDestruction {
        Ref<GameObject> Object;
        double DueAt;
    };

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    void Register(GameObject& object);
    void Register(Component& component);
    void CreateComponent(Component& component);
    // Calls OnEnable or OnDisable when the component's active-and-enabled state changed.
    void RefreshEnabled(Component& component);
    void CreateComponents(GameObject& object);
    // The objects whose active-in-hierarchy flag one change turned, kept from change to change so
    // that switching objects on and off allocates nothing once the lists have grown.
    struct ActivationLists {
        std::vector<GameObject*> Activated;
        std::vector<GameObject*> Deactivated;
        std::vector<Ref<GameObject>> ToCreate;
    };

    // Refreshes the flags of the object's tree after its own flag or its parent changed, and
    // calls the components whose state that turned.
    void ChangeActivation(GameObject& object);
    void HandleActivation(ActivationLists& lists);
    GameObject& AttachClone(std::unique_ptr<GameObject> clone, GameObject* parent);
    void RunFirstActivations();
    void ForEachTicking(void (Behaviour::*tick)());
    void DestroyNow(GameObject& object);
    void DestroyQueued();
    void Unload();
    void CompactLists();

    SceneServices _services;
    glm::vec2 _screenSize{ScreenWidth, ScreenHeight};
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    Time _time;
    RoutineFramePool _routineFrames;
    RoutineScheduler _routines{_time};
    TimedCallQueue _timedCalls;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _components;
    // The same components by their exact type, each list in creation order.
    std::unordered_map<std::type_index, std::vector<Component*>> _componentsByType;
    // Counts every component that comes or goes, from 1, so a cast list knows when it is stale.
    std::uint64_t _componentGeneration = 1;
    mutable std::unordered_map<std::type_index, CastList> _castLists;
    std::vector<Behaviour*> _behaviours;
    std::vector<Ref<Behaviour>> _awaitingStart;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<DelayedDestruction> _delayedDestruction;
    // One set of lists per change under way: a handler may switch more objects.
    std::vector<std::unique_ptr<ActivationLists>> _activationLists;
    std::size_t _activationDepth = 0;
    std::size_t _objectCount = 0;
    bool _listsHaveHoles = false;
    const SceneDescription* _description = nullptr;
    bool _reloadRequested = false;
    std::uint64_t _loadCount = 0;
    std::function<void()> _render;
};

} // namespace roomfall
