/*
 * Enters four navigation component types in the registry, each under a name given as text, so
 * renaming a class in code does not by itself change the name it is registered under.
 */
#include "platform/navigation/NavigationComponents.h"

#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationObstacle.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/navigation/NavigationWalkable.h"
#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavigationSurface>("NavigationSurface");
    registry.Register<NavigationWalkable>("NavigationWalkable");
    registry.Register<NavigationObstacle>("NavigationObstacle");
    registry.Register<NavigationAgent>("NavigationAgent");
}

} // namespace roomfall
