/*
 * Registers an upgrade card's fields with the type builder. Variant and Type also pass their lists
 * of names, whose order follows the enum values, so "Ammo" stands at position 3.
 */
#include "vocabulary/UpgradeData.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void UpgradeData::Describe(TypeBuilder& type) {
    type.Field("MaxCount", &UpgradeData::MaxCount)
        .Within(0, 20)
        .Field("Variant", &UpgradeData::Variant, UpgradeVariantNames())
        .Field("Type", &UpgradeData::Type, UpgradeTypeNames())
        .Field("Value", &UpgradeData::Value)
        .Within(-100, 100)
        .Field("Frame", &UpgradeData::Frame)
        .Field("Icon", &UpgradeData::Icon)
        .Field("Title", &UpgradeData::Title)
        .Field("Description", &UpgradeData::Description);
}

} // namespace roomfall
