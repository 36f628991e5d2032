#pragma once

#include "platform/content/Record.h"
#include "vocabulary/UpgradeEnums.h"

#include <string>

namespace roomfall {

class TypeBuilder;

// One upgrade card: what it applies to and changes, the size of one step, how often a level may
// take it, and how its card looks.
class UpgradeData : public Record {
public:
    static void Describe(TypeBuilder& type);

    int MaxCount = 0;
    UpgradeVariant Variant = UpgradeVariant::Gun;
    UpgradeType Type = UpgradeType::Add;
    float Value = 0.0f;
    std::string Frame;
    std::string Icon;
    std::string Title;
    std::string Description;
};

} // namespace roomfall
