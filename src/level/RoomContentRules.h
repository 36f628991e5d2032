#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// The first fork of the first level offers the room kind titled "invasion"; without one it would
// have nothing to offer.
void CheckInvasionRoomExists(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// A room kind's template is the room a level builds and enters, so it carries a room behaviour.
void CheckRoomPrefabsAreRooms(const ContentLibrary& library, std::vector<ContentIssue>& issues);

// A survival room queues enemies until their health reaches its budget: its kinds must hold one
// available at the lowest rank a room of its kind is built with, and every kind must have health,
// or the queue would never fill.
void CheckSurvivalRoomsCanFill(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
