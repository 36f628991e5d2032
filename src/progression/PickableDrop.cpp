#include "progression/PickableDrop.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void PickableDrop::Describe(TypeBuilder& type) {
    type.Field("Type", &PickableDrop::Type, PickableTypeNames())
        .Field("Chance", &PickableDrop::Chance)
        .Field("Value", &PickableDrop::Value);
}

} // namespace roomfall
