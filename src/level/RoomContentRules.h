#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// The first fork of the first level offers the room kind titled "invasion"; without one it would
// have nothing to offer.
void CheckInvasionRoomExists(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// Levels find a room kind by its title, so no two kinds share one.
void CheckRoomTitlesDiffer(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// A room kind's template is the room a level builds and enters, so it carries a room behaviour
// and the anchor the next fork docks at.
void CheckRoomPrefabsAreRooms(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// A survival room queues enemies until their health reaches its budget: its kinds must hold one
// available at the lowest rank a room of its kind is built with, and every kind must have health,
// or the queue would never fill.
void CheckSurvivalRoomsCanFill(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// Every rank-scaled value of a survival room stays playable from the lowest rank a room of its
// kind is built with up to the highest the chain builds: the release interval stays above 0, and
// the health budget queues at most RoomSurvive::MaxQueuedEnemies of its weakest kind.
void CheckSurvivalRoomsAtEveryRank(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// A summoner boss draws enemy kinds from its list until it finds one available at its room's
// rank: a summoner in a boss room must list one available at the lowest rank that room is built
// with, or the draw would never end. Its call interval, shortened by the rank, stays above 0 up
// to the highest rank the chain builds.
void CheckSummonersCanSummon(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// The parts a boss finds by name are there: the progress bar of its health bar and, for a rocket
// boss, its missile's exhaust, marker and outline (PartNames).
void CheckBossParts(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// A danger room draws each spot's hazard again until it draws one allowed at the room's rank:
// its variants must all place a hazard, and one of them must be allowed at the lowest rank a room
// of its kind is built with, or the room would place nothing.
void CheckDangerRoomsCanPlace(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
