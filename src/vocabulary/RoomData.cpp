/*
 * Registers the fields of a room record with the type builder, pairing each name with its member.
 * Each Within call bounds the field added just before it, so its place in the chain matters; Rank
 * runs from -100 to 100.
 */
#include "vocabulary/RoomData.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void RoomData::Describe(TypeBuilder& type) {
    type.Field("Title", &RoomData::Title)
        .Field("Description", &RoomData::Description)
        .Field("Icon", &RoomData::Icon)
        .Field("RoomPrefab", &RoomData::RoomPrefab)
        .Field("RewardCash", &RoomData::RewardCash)
        .Within(0, 1000000)
        .Field("Rank", &RoomData::Rank)
        .Within(-MaxRank, MaxRank)
        .Field("IsHideRank", &RoomData::IsHideRank)
        .Field("SpawnChance", &RoomData::SpawnChance)
        .Within(0, 100)
        .Field("RoomCountMin", &RoomData::RoomCountMin)
        .Within(0, 100)
        .Field("BoostChancePerRank", &RoomData::BoostChancePerRank)
        .Within(0, 100);
}

} // namespace roomfall
