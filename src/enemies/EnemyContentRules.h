#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace roomfall {

class ContentLibrary;

// An enemy dies when its body's collider is switched off, and guns find it on the enemy layer
// only: a body template without a collider on its top object, or not on that layer, could never
// be killed, and its room never done. The parts the game finds by name in a body and its shot
// (PartNames) must be there.
void CheckEnemyBodies(const ContentLibrary& library, std::vector<ContentIssue>& issues);

} // namespace roomfall
