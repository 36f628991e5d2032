#pragma once

#include "platform/content/Record.h"
#include "platform/content/TemplateRef.h"

#include <string>

namespace roomfall {

class TypeBuilder;

// A room kind: what a fork door offers, how often it is drawn, from which place of the chain on,
// and its difficulty rank. Levels work on copies whose rank grows with the level and each choice.
class RoomData : public Record {
public:
    static void Describe(TypeBuilder& type);

    // The largest rank, up or down, a record may give its kind on the first level.
    static constexpr int MaxRank = 100;

    std::string Title;
    std::string Description;
    std::string Icon;
    TemplateRef RoomPrefab;
    int RewardCash = 0;
    int Rank = 0;
    bool IsHideRank = false;
    float SpawnChance = 0.0f;
    int RoomCountMin = 0;
    float BoostChancePerRank = 0.0f;
};

} // namespace roomfall
