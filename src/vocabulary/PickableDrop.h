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
    // Extra rolls per room rank above 2, unless an owner sets its own.
    static constexpr float DefaultBoost = 0.1f;

    static void Describe(TypeBuilder& type);

    // The number of rolls an entry of base `value` gets from an owner of reward boost `boost`
    // standing in a room of `rank`: boost × (rank − 2) + value, rounded up; none when that is 0
    // or less. Chests, enemies and bosses all count their drops this way.
    static int RollCount(float boost, int rank, int value);

    PIckableType Type = PIckableType::Cash;
    float Chance = 0.0f;
    int Value = 0;
};

} // namespace roomfall
