#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace roomfall {

class TypeBuilder;

enum class PIckableType : std::int32_t { Cash = 0, Matter = 1, XP = 2, Bio = 3, Health = 4 };

inline std::vector<std::string> PickableTypeNames() {
    return {"Cash", "Matter", "XP", "Bio", "Health"};
}

// One entry of a drop list: the kind of pickup, the chance of each roll in percent, and the base
// number of rolls.
struct PickableDrop {
    static void Describe(TypeBuilder& type);

    PIckableType Type = PIckableType::Cash;
    float Chance = 0.0f;
    int Value = 0;
};

} // namespace roomfall
