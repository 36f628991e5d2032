/*
 * Exposes the box's centre and size as described fields and builds the world box from the object's
 * matrix on every call, storing no result.
 */
#include "navigation/NavigationBoxComponent.h"

#include "scene/ComponentRegistry.h"
#include "scene/Transform.h"

namespace roomfall {

void NavigationBoxComponent::Describe(TypeBuilder& type) {
    type.Field("_center", &NavigationBoxComponent::_center).Field("_size", &NavigationBoxComponent::_size);
}

NavigationBox NavigationBoxComponent::WorldBox() const {
    return NavigationBox::FromLocal(GetTransform().WorldMatrix(), _center, _size);
}

} // namespace roomfall
