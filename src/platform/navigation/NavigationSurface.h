#pragma once

#include "scene/Behaviour.h"

#include <cstdint>

namespace roomfall {

class NavigationWorld;
class TypeBuilder;

// The navigation of one level piece, on the piece's root. Building gathers the walkable and
// obstacle boxes of every active object in the piece and adds them to the scene's navigation
// mesh, where they join the floors of the pieces already there. A piece that is in the scene from
// the start builds on its first activation with `_buildOnStart`; pieces placed while the level is
// played are built once they have docked. Destroying the piece takes its navigation away.
//
// Boxes are read when the piece is built: moving the piece afterwards leaves its navigation where
// it was until it is built again.
class NavigationSurface : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // Adds the piece to the navigation mesh, or replaces what it added before. Does nothing while
    // the piece is inactive or when the scene has no NavigationWorld.
    void Build();
    bool IsBuilt() const { return _surface != 0; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool _buildOnStart = false;
    NavigationWorld* _world = nullptr;
    std::uint32_t _surface = 0;
};

} // namespace roomfall
