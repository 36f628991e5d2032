#pragma once

#include "navigation/NavigationSettings.h"

#include <span>
#include <vector>

namespace roomfall {

struct NavigationBox;

// Builds one square tile of the navigation mesh: voxelises the boxes that reach into the tile or
// its border, keeps the floor an agent can stand on (clear of obstacles, low ceilings and ledges),
// shrinks it by the agent radius and turns what is left into the polygons of a Detour tile.
class NavigationTileBuilder {
public:
    explicit NavigationTileBuilder(const NavigationSettings& settings) : _settings(settings) {}

    // The tile's data in Detour's format, or nothing when no walkable floor is left in it.
    std::vector<unsigned char> Build(int tileX, int tileZ, std::span<const NavigationBox* const> walkables,
                                     std::span<const NavigationBox* const> obstacles) const;

private:
    NavigationSettings _settings;
};

} // namespace roomfall
