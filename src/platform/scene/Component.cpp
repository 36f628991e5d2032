/*
 * Gives a component access to its owner and, through it, to the scene. InScene and SetEnabled cope
 * with a missing owner, while the other methods need one.
 */
#include "scene/Component.h"

#include "scene/GameObject.h"
#include "scene/Scene.h"

#include <stdexcept>

namespace roomfall {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

Scene& Component::GetScene() const {
    Scene* scene = _owner->GetScene();
    if (!scene) {
        throw std::logic_error("component on '" + _owner->Name() + "' is not in a scene");
    }
    return *scene;
}

bool Component::InScene() const {
    return _owner && _owner->GetScene();
}

void Component::SetEnabled(bool enabled) {
    // The flag is stored before the scene is told, so the scene finds the new value on the
    // component.
    _enabled = enabled;
    if (Scene* scene = _owner ? _owner->GetScene() : nullptr) {
        scene->RefreshEnabled(*this);
    }
}

void Component::ListenForTransformChanges() {
    _owner->ListenForTransformChanges(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner->ActiveInHierarchy();
}

} // namespace roomfall
