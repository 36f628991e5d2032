#pragma once

#include "navigation/NavigationBoxComponent.h"

namespace roomfall {

// A box of floor agents walk on: its upward faces, where they are no steeper than the slope
// limit, become navigation mesh once the piece it belongs to is built.
class NavigationWalkable final : public NavigationBoxComponent {};

} // namespace roomfall
