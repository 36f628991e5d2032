/*
 * Holds a local box in two described fields and builds the world box from the current transform on
 * each call, so no stored copy goes stale.
 */
#include "platform/navigation/NavigationBoxComponent.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace roomfall {

void NavigationBoxComponent::Describe(TypeBuilder& type) {
    type.Field("_center", &NavigationBoxComponent::_center).Field("_size", &NavigationBoxComponent::_size);
}

NavigationBox NavigationBoxComponent::WorldBox() const {
    return NavigationBox::FromLocal(GetTransform().WorldMatrix(), _center, _size);
}

} // namespace roomfall
