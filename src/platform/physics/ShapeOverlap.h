#pragma once

#include "physics/ColliderShape.h"

namespace roomfall {

// Whether two solids share a point; touching counts.
bool ShapesOverlap(const ColliderShape& first, const ColliderShape& second);

} // namespace roomfall
