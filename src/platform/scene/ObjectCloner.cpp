/*
 * Copies in two passes: Clone builds the objects and their components depth first and records each
 * original with its copy, and FinishFields then copies the component fields, since a field may
 * refer to something cloned later.
 */
#include "scene/ObjectCloner.h"

#include "scene/ComponentRegistry.h"

namespace roomfall {

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& source) {
    auto copy = std::make_unique<GameObject>(source.Name());
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    copy->SetActive(source.ActiveSelf());
    const Transform& from = source.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    _copies.emplace(&source, copy.get());

    for (const auto& component : source.Components()) {
        Component& cloned = copy->AttachComponent(_registry.TypeOf(*component).Create());
        cloned.SetEnabled(component->Enabled());
        _copies.emplace(component.get(), &cloned);
        _components.emplace_back(component.get(), &cloned);
    }
    for (std::size_t index = 0; index < source.ChildCount(); ++index) {
        copy->AddChild(Clone(source.Child(index)));
    }
    return copy;
}

void ObjectCloner::FinishFields() {
    for (auto [source, target] : _components) {
        _registry.CopyFields(*source, *target, _copies);
    }
    // The pairs are dropped so a second call copies no field twice; the map stays, so trees cloned
    // later can still refer to these copies.
    _components.clear();
}

} // namespace roomfall
