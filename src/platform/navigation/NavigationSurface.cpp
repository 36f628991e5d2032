/*
 * Hands a piece's enabled walkable and obstacle boxes to the scene's NavigationWorld and keeps the
 * id it gets back. In `_surface`, 0 means not built, so the id decides whether a build adds or
 * replaces. Destruction returns the id to the world that was stored while building.
 */
#include "navigation/NavigationSurface.h"

#include "navigation/NavigationGeometry.h"
#include "navigation/NavigationObstacle.h"
#include "navigation/NavigationWalkable.h"
#include "navigation/NavigationWorld.h"
#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

#include <vector>

namespace roomfall {

namespace {

template <class Box> std::vector<NavigationBox> GatherBoxes(const GameObject& root) {
    std::vector<Box*> components;
    root.GetComponentsInChildren(components);
    std::vector<NavigationBox> boxes;
    for (const Box* component : components) {
        if (component->Enabled()) {
            boxes.push_back(component->WorldBox());
        }
    }
    return boxes;
}

} // namespace

void NavigationSurface::Describe(TypeBuilder& type) {
    type.Field("_buildOnStart", &NavigationSurface::_buildOnStart).Method("Build", &NavigationSurface::Build);
}

void NavigationSurface::OnStart() {
    if (_buildOnStart) {
        Build();
    }
}

void NavigationSurface::OnDestroy() {
    // A piece that was never built has nothing to take back.
    if (_world && _surface != 0) {
        _world->RemoveSurface(_surface);
    }
    _world = nullptr;
    _surface = 0;
}

void NavigationSurface::Build() {
    if (!Owner().ActiveInHierarchy() || !Owner().GetScene()) {
        return;
    }
    _world = GetScene().GetSystem<NavigationWorld>();
    if (!_world) {
        return;
    }
    NavigationGeometry geometry{GatherBoxes<NavigationWalkable>(Owner()),
                                GatherBoxes<NavigationObstacle>(Owner())};
    // Reusing the id keeps one entry per piece, so building twice does not stack its boxes.
    if (_surface == 0) {
        _surface = _world->AddSurface(std::move(geometry));
    } else {
        _world->ReplaceSurface(_surface, std::move(geometry));
    }
}

} // namespace roomfall
