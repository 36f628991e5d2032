/*
 * Registers four navigation component types, each under a string equal to its class name.
 * NavigationBoxComponent, the base that holds an obstacle's box, gets no entry of its own here.
 */
#include "navigation/NavigationComponents.h"

#include "navigation/NavigationAgent.h"
#include "navigation/NavigationObstacle.h"
#include "navigation/NavigationSurface.h"
#include "navigation/NavigationWalkable.h"
#include "scene/ComponentRegistry.h"

namespace roomfall {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavigationSurface>("NavigationSurface");
    registry.Register<NavigationWalkable>("NavigationWalkable");
    registry.Register<NavigationObstacle>("NavigationObstacle");
    registry.Register<NavigationAgent>("NavigationAgent");
}

} // namespace roomfall
