#pragma once

#include "navigation/NavigationBox.h"

#include <vector>

namespace roomfall {

// The navigation geometry of one level piece, in world space: the floor boxes agents walk on and
// the obstacle boxes cut out of them.
struct NavigationGeometry {
    std::vector<NavigationBox> Walkables;
    std::vector<NavigationBox> Obstacles;
};

} // namespace roomfall
