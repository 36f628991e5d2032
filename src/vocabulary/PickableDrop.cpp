#include "vocabulary/PickableDrop.h"

#include "platform/scene/ComponentRegistry.h"
#include "vocabulary/RankGrowth.h"

#include <cmath>

namespace roomfall {

// Value is the number of rolls, each of which may create a pickup, so it is held to a hundred.
void PickableDrop::Describe(TypeBuilder& type) {
    type.Field("Type", &PickableDrop::Type, PickableTypeNames())
        .Field("Chance", &PickableDrop::Chance)
        .Within(0, 100)
        .Field("Value", &PickableDrop::Value)
        .Within(0, 100);
}

int PickableDrop::RollCount(float boost, int rank, int value) {
    const float count = RankGrowth(rank, RankGrowth::DropStart).Stepped(static_cast<float>(value), boost);
    return count > 0.0f ? static_cast<int>(std::ceil(count)) : 0;
}

} // namespace roomfall
