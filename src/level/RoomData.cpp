/*
 * Binds each listed RoomData member to a name through the type builder; a member later added to
 * the record takes no part in this description until it gets a line here as well.
 */
#include "level/RoomData.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void RoomData::Describe(TypeBuilder& type) {
    type.Field("Title", &RoomData::Title)
        .Field("Description", &RoomData::Description)
        .Field("Icon", &RoomData::Icon)
        .Field("RoomPrefab", &RoomData::RoomPrefab)
        .Field("RewardCash", &RoomData::RewardCash)
        .Field("Rank", &RoomData::Rank)
        .Field("IsHideRank", &RoomData::IsHideRank)
        .Field("SpawnChance", &RoomData::SpawnChance)
        .Field("RoomCountMin", &RoomData::RoomCountMin)
        .Field("BoostChancePerRank", &RoomData::BoostChancePerRank);
}

} // namespace roomfall
