#pragma once

#include "navigation/NavigationBoxComponent.h"

namespace roomfall {

// A box cut out of the floor: no agent stands within it, or within an agent's radius of it, on
// any floor from just below its bottom (a climbable step) up to its top.
class NavigationObstacle final : public NavigationBoxComponent {};

} // namespace roomfall
