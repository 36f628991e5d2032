#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// Every room kind's weight in the draw (`SpawnChance`) is a positive number: a kind of weight 0
// is never drawn, and a level of such kinds has nothing to draw.
void CheckRoomWeights(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// Each level list (the room kinds of a scene's LevelController) offers at least three kinds of
// different titles at every fork that draws; a fork redraws a door until its offer differs from
// the others, so with fewer it would never fill. The first fork of every level after the first
// draws at place 0, where the fewest kinds may come, so that is the fork checked.
void CheckForkOffers(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
