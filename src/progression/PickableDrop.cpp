#include "progression/PickableDrop.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

// Value is the number of rolls, each of which may create a pickup, so it is held to a hundred.
void PickableDrop::Describe(TypeBuilder& type) {
    type.Field("Type", &PickableDrop::Type, PickableTypeNames())
        .Field("Chance", &PickableDrop::Chance)
        .Within(0, 100)
        .Field("Value", &PickableDrop::Value)
        .Within(0, 100);
}

} // namespace roomfall
