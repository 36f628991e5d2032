#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// The first fork of the first level offers the room kind titled "invasion"; without one it would
// have nothing to offer.
void CheckInvasionRoomExists(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
