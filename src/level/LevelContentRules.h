#pragma once

#include "level/LevelController.h"
#include "platform/content/ContentError.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// The highest level the chain builds: the highest saved progress can hold.
constexpr int MaxLevel = HighestLevel;
// The most places a level chains: its room count grows by one every four levels and a level
// holds twice as many places plus one.
constexpr int MaxPlacesPerLevel = 2 * (LevelController::MaxRoomCount + (MaxLevel - 1) / 4) + 1;
// The highest rank a room is built with: its record's rank, one more for each level after the
// first, and one more each time a door of its kind is chosen, which is at most once a place.
// Every value content scales by the rank is checked up to this rank.
constexpr int HighestRoomRank = RoomData::MaxRank + (MaxLevel - 1) + MaxPlacesPerLevel;

// Every room kind's weight in the draw (`SpawnChance`) is a positive number: a kind of weight 0
// is never drawn, and a level of such kinds has nothing to draw.
void CheckRoomWeights(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// Each level list (the room kinds of a scene's LevelController) offers at least three kinds of
// different titles at every fork that draws; a fork redraws a door until its offer differs from
// the others, so with fewer it would never fill. The first fork of every level after the first
// draws at place 0, where the fewest kinds may come, so that is the fork checked. The level's
// tunnel holds the anchor the next room docks at.
void CheckForkOffers(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
