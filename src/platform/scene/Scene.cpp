/*
 * Carries objects and components through their life in the scene and drives the frame. A component
 * is registered in the lists, then gets OnCreate and OnEnable, and a behaviour gets OnStart before
 * its first tick. Destroy only queues; DestroyNow later sets list slots to null instead of erasing
 * them, so a walk by index under way stays valid, and CompactLists closes the holes at the end of
 * the frame. Handlers may call back into the scene at nearly every step, which is why many loops
 * here go by index and flags are set before the callback they guard.
 */
#include "scene/Scene.h"

#include "scene/ComponentRegistry.h"
#include "scene/ObjectCloner.h"

#include <algorithm>
#include <stdexcept>

namespace roomfall {

Scene::Scene(const SceneServices& services) : _services(services), _timedCalls(_time, services.Registry) {
}

Scene::~Scene() {
    // Destroys the objects while the systems, clock and lists still exist, since OnDisable and
    // OnDestroy handlers run in here and DestroyNow writes to those lists.
    Unload();
}

void Scene::Load(const SceneDescription& description) {
    Unload();
    _description = &description;
    ++_loadCount;
    ObjectCloner cloner(Registry());
    std::vector<std::unique_ptr<GameObject>> copies;
    for (const auto& root : description.Roots) {
        copies.push_back(cloner.Clone(*root));
    }
    // Waits until every root is cloned, so a field in the first root that refers to an object in
    // the last one finds its copy in the map.
    cloner.FinishFields();
    std::vector<GameObject*> added;
    for (auto& copy : copies) {
        added.push_back(copy.get());
        copy->SyncActiveInHierarchy();
        AddRoot(std::move(copy));
        added.back()->EnterScene(this);
    }
    // A separate loop, so that the OnCreate and OnEnable handlers of the first root can already
    // find the objects of all the others.
    for (GameObject* root : added) {
        CreateComponents(*root);
    }
}

void Scene::Unload() {
    _routines.DestroyAll();
    _timedCalls.Clear();
    _delayedDestruction.clear();
    _destroyQueue.clear();
    // DestroyNow detaches each root from the list, which is what ends this loop; roots that
    // destruction handlers add meanwhile are destroyed as well.
    while (!_roots.empty()) {
        DestroyNow(*_roots.back());
    }
    CompactLists();
    _awaitingStart.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    if (parent) {
        return parent->AddChild(std::move(name));
    }
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& created = *object;
    AddRoot(std::move(object));
    created.EnterScene(this);
    return created;
}

// Each call has its own cloner, so references between two trees instantiated separately are not
// remapped to each other's copies.
GameObject& Scene::Instantiate(const GameObject& source, GameObject* parent) {
    ObjectCloner cloner(Registry());
    std::unique_ptr<GameObject> copy = cloner.Clone(source);
    cloner.FinishFields();
    return AttachClone(std::move(copy), parent);
}

GameObject& Scene::AttachClone(std::unique_ptr<GameObject> clone, GameObject* parent) {
    GameObject& attached = *clone;
    if (parent) {
        parent->AdoptChild(std::move(clone));
    } else {
        AddRoot(std::move(clone));
    }
    // The active flags must be right before creation, because CreateComponents skips objects that
    // are inactive in the hierarchy.
    attached.SyncActiveInHierarchy();
    attached.EnterScene(this);
    CreateComponents(attached);
    return attached;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    _roots.push_back(std::move(object));
}

// Hands ownership to the caller; dropping the result destroys the object. Throws std::logic_error
// when the object is not a root.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto found =
        std::find_if(_roots.begin(), _roots.end(), [&](const auto& root) { return root.get() == &object; });
    if (found == _roots.end()) {
        throw std::logic_error("'" + object.Name() + "' is not a root of the scene");
    }
    std::unique_ptr<GameObject> detached = std::move(*found);
    _roots.erase(found);
    return detached;
}

void Scene::Register(GameObject&) {
    ++_objectCount;
}

// Each component remembers its index in every list it joins, so DestroyNow can clear those slots
// without a search. The new generation number makes cached cast lists rebuild on their next use.
void Scene::Register(Component& component) {
    component._sceneIndex = _components.size();
    _components.push_back(&component);
    ++_componentGeneration;
    std::vector<Component*>& sameType = _componentsByType[std::type_index(typeid(component))];
    // The address of a value in an unordered_map survives rehashing, so this pointer stays good
    // when lists for other types are added.
    component._typeList = &sameType;
    component._typeListIndex = sameType.size();
    sameType.push_back(&component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->_tickIndex = _behaviours.size();
        _behaviours.push_back(behaviour);
        _awaitingStart.emplace_back(behaviour);
    }
    component.OnEnterScene();
}

void Scene::CreateComponent(Component& component) {
    if (component._created) {
        return;
    }
    // Set before the handler runs, so a nested call from OnCreate returns at once and OnCreate is
    // not run twice.
    component._created = true;
    component.OnCreate();
    RefreshEnabled(component);
}

// Compares the current state with the one last notified, so repeated refreshes send nothing and
// OnEnable and OnDisable alternate. A component not yet created counts as disabled and hears
// neither.
void Scene::RefreshEnabled(Component& component) {
    bool enabled = component._created && component.IsActiveAndEnabled();
    if (enabled == component._enableNotified) {
        return;
    }
    component._enableNotified = enabled;
    enabled ? component.OnEnable() : component.OnDisable();
}

void Scene::CreateComponents(GameObject& object) {
    // Components of an inactive object, and of everything below it, stay uncreated until
    // HandleActivation sees the object switched on.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    Ref<GameObject> alive(object);
    // Creation may add components or children, or switch objects off; indices keep up with that.
    for (std::size_t index = 0; alive && index < object._components.size(); ++index) {
        if (object.ActiveInHierarchy()) {
            CreateComponent(*object._components[index]);
        }
    }
    for (std::size_t index = 0; alive && index < object._children.size(); ++index) {
        CreateComponents(*object._children[index]);
    }
}

// Each nested change takes the set of lists at its own depth: the outermost uses set 0, and a
// handler that switches another object during it uses set 1. The sets are held by pointer, so the
// reference taken here survives growth of the outer vector.
void Scene::ChangeActivation(GameObject& object) {
    if (_activationDepth == _activationLists.size()) {
        _activationLists.push_back(std::make_unique<ActivationLists>());
    }
    ActivationLists& lists = *_activationLists[_activationDepth];
    lists.Activated.clear();
    lists.Deactivated.clear();
    lists.ToCreate.clear();
    ++_activationDepth;
    // Restores the depth on every way out, including an exception thrown by a handler.
    struct DepthGuard {
        std::size_t& Depth;
        ~DepthGuard() { --Depth; }
    } guard{_activationDepth};
    object.RefreshActiveInHierarchy(lists.Activated, lists.Deactivated);
    HandleActivation(lists);
}

void Scene::HandleActivation(ActivationLists& lists) {
    for (GameObject* object : lists.Deactivated) {
        // Indices, since a disable handler may add components.
        for (std::size_t index = 0; index < object->_components.size(); ++index) {
            Component& component = *object->_components[index];
            RefreshEnabled(component);
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                behaviour->StopAllRoutines();
            }
        }
    }
    // Weak copies are walked because a handler may destroy or switch off an object further on in
    // the list; such objects are then skipped.
    lists.ToCreate.assign(lists.Activated.begin(), lists.Activated.end());
    for (const Ref<GameObject>& object : lists.ToCreate) {
        if (object && object->ActiveInHierarchy()) {
            for (std::size_t index = 0; index < object->_components.size(); ++index) {
                Component& component = *object->_components[index];
                // An object switched on for the first time gets OnCreate and then OnEnable; one
                // that was created before gets only OnEnable.
                component._created ? RefreshEnabled(component) : CreateComponent(component);
            }
        }
    }
    lists.ToCreate.clear();
}

void Scene::Destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        _delayedDestruction.push_back({Ref<GameObject>(object), _time.Now() + Time::DurationSeconds(delay)});
        return;
    }
    // The mark keeps repeated requests from queueing the object twice. A delayed request does not
    // set it, so an object may wait in both lists; its weak reference there reads empty once it is
    // gone.
    if (!object._destroyQueued) {
        object._destroyQueued = true;
        _destroyQueue.emplace_back(object);
    }
}

void Scene::DestroyNow(GameObject& object) {
    // Children go first, so a parent's destruction handler still sees a consistent tree above.
    // Handlers may add children or components to the dying object; those go in the next round.
    std::size_t handled = 0;
    // Repeats until a round finds no new components. With three components and a handler that adds
    // a fourth, the first round handles 0 to 2 and sets handled to 3, and the next handles only
    // index 3, after any new children.
    while (true) {
        while (!object._children.empty()) {
            DestroyNow(*object._children.back());
        }
        const std::size_t end = object._components.size();
        if (handled == end) {
            break;
        }
        // All slots of this round are cleared before any handler runs, so lookups made by those
        // handlers no longer find components that are about to go.
        for (std::size_t index = handled; index < end; ++index) {
            Component& component = *object._components[index];
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                behaviour->StopAllRoutines();
                _behaviours[behaviour->_tickIndex] = nullptr;
            }
            _components[component._sceneIndex] = nullptr;
            ++_componentGeneration;
            (*component._typeList)[component._typeListIndex] = nullptr;
            _listsHaveHoles = true;
        }
        for (std::size_t index = handled; index < end; ++index) {
            Component& component = *object._components[index];
            // OnDisable goes only to components that were last told they are enabled, and
            // OnDestroy only to those that got OnCreate.
            if (component._enableNotified) {
                component._enableNotified = false;
                component.OnDisable();
            }
            if (component._created) {
                component._created = false;
                component.OnDestroy();
            }
        }
        handled = end;
    }
    --_objectCount;
    if (object._parent) {
        object._parent->DetachChild(object);
    } else {
        // The returned owner is discarded, which frees the object here; the reference must not be
        // used afterwards.
        DetachRoot(object);
    }
}

void Scene::DestroyQueued() {
    double now = _time.Now();
    std::erase_if(_delayedDestruction, [&](const DelayedDestruction& entry) {
        if (!entry.Object) {
            return true;
        }
        if (now + Time::Tolerance >= entry.DueAt) {
            // Without a delay this appends to the destroy queue and not to the list being
            // filtered, so erase_if is not disturbed.
            Destroy(*entry.Object);
            return true;
        }
        return false;
    });
    // Destruction handlers may destroy more objects; those go in this frame too.
    for (std::size_t index = 0; index < _destroyQueue.size(); ++index) {
        // A child queued along with its parent may already have gone with it, in which case its
        // reference reads empty.
        if (GameObject* object = _destroyQueue[index].Get()) {
            DestroyNow(*object);
        }
    }
    _destroyQueue.clear();
}

void Scene::CompactLists() {
    if (!_listsHaveHoles) {
        return;
    }
    // Erasing keeps the creation order but shifts what follows a hole, so every stored index is
    // rewritten: after removing slot 1 of four, the components from slots 2 and 3 get indices 1
    // and 2.
    std::erase(_components, nullptr);
    for (std::size_t index = 0; index < _components.size(); ++index) {
        _components[index]->_sceneIndex = index;
    }
    for (auto& [type, sameType] : _componentsByType) {
        std::erase(sameType, nullptr);
        for (std::size_t index = 0; index < sameType.size(); ++index) {
            sameType[index]->_typeListIndex = index;
        }
    }
    std::erase(_behaviours, nullptr);
    for (std::size_t index = 0; index < _behaviours.size(); ++index) {
        _behaviours[index]->_tickIndex = index;
    }
    _listsHaveHoles = false;
}

void Scene::RunFirstActivations() {
    // Behaviours registered by an OnStart handler join the end of this list and are reached in the
    // same pass. Those not yet created or not active stay listed for a later one.
    for (std::size_t index = 0; index < _awaitingStart.size(); ++index) {
        Behaviour* behaviour = _awaitingStart[index].Get();
        if (behaviour && behaviour->_created && !behaviour->_started && behaviour->IsActiveAndEnabled()) {
            behaviour->_started = true;
            behaviour->OnStart();
        }
    }
    std::erase_if(_awaitingStart, [](const Ref<Behaviour>& entry) { return !entry || entry->_started; });
}

void Scene::ForEachTicking(void (Behaviour::*tick)()) {
    for (std::size_t index = 0; index < _behaviours.size(); ++index) {
        Behaviour* behaviour = _behaviours[index];
        // A behaviour added during the walk is reached but not yet started, so it waits for
        // RunFirstActivations before its first tick.
        if (behaviour && behaviour->_started && behaviour->IsActiveAndEnabled()) {
            (behaviour->*tick)();
        }
    }
}

void Scene::Step(double realDelta) {
    int physicsTicks = _time.BeginFrame(realDelta);
    RunFirstActivations();
    for (int tick = 0; tick < physicsTicks; ++tick) {
        _time.SetInPhysicsTick(true);
        ForEachTicking(&Behaviour::OnPhysicsTick);
        for (const auto& system : _systems) {
            system->AfterPhysicsTick(Time::PhysicsStep);
        }
        _routines.ResumeAfterPhysicsTick();
        _time.SetInPhysicsTick(false);
    }
    // Runs again so that behaviours that appeared during the physics ticks are started in time for
    // this frame's tick.
    RunFirstActivations();
    ForEachTicking(&Behaviour::OnTick);
    for (const auto& system : _systems) {
        system->AfterFrameTick(_time.DeltaTime());
    }
    _timedCalls.RunDue();
    _routines.ResumeFrame();
    ForEachTicking(&Behaviour::OnLateTick);
    if (_render) {
        _render();
    }
    _routines.ResumeEndOfFrame();
    DestroyQueued();
    CompactLists();
    if (_reloadRequested && _description) {
        // Cleared before loading, so a reload requested by a handler during Load is kept for the
        // next frame.
        _reloadRequested = false;
        Load(*_description);
    }
}

// For "Canvas/Menu/Play" the root name is "Canvas" and "Menu/Play" goes to FindChild. Without a
// slash the whole path is the root name. The first root with that name decides; later roots of the
// same name are not tried.
GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() == rootName) {
            return slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

namespace {

// Visits a parent before its children, in child order. An inactive object hides its whole subtree,
// and with firstOnly every visit after the first match returns at once.
void CollectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& found,
                   bool firstOnly) {
    if (!object.ActiveInHierarchy() || (firstOnly && !found.empty())) {
        return;
    }
    if (object.CompareTag(tag)) {
        found.push_back(&object);
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        CollectTagged(object.Child(index), tag, found, firstOnly);
    }
}

} // namespace

GameObject* Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& root : _roots) {
        CollectTagged(*root, tag, found, true);
    }
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& root : _roots) {
        CollectTagged(*root, tag, found, false);
    }
    return found;
}

} // namespace roomfall
