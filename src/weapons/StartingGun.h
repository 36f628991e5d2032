#pragma once

#include "platform/scene/SceneSystem.h"

namespace roomfall {

class Scene;

// The gun every run of the scene starts with when the session names one, instead of the gun
// with ID 0: a way to try a gun out from its first shot. A scene system, so it lives with the
// scene across reloads and every level of the session starts with the same gun.
class StartingGun : public SceneSystem {
public:
    explicit StartingGun(int id) : _id(id) {}

    int ID() const { return _id; }
    // The named gun's ID, or 0 (the gun every run starts with) when the session named none.
    static int IDIn(const Scene& scene);
    // Whether the session named the gun the runs of this scene start with.
    static bool IsNamed(const Scene& scene);

private:
    int _id;
};

} // namespace roomfall
