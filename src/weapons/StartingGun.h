#pragma once

#include "platform/scene/SceneSystem.h"

namespace roomfall {

class Scene;

// The gun every run of the scene starts with when the session names one, instead of the gun the
// player has equipped: a way to try a gun out from its first shot. A scene system, so it lives with the
// scene across reloads and every level of the session starts with the same gun.
class StartingGun : public SceneSystem {
public:
    explicit StartingGun(int id) : _id(id) {}

    int ID() const { return _id; }
    // The gun a run starts with: the named gun's ID; else the gun saved as equipped, when the
    // player owns it and the content has it; else 0, the gun every player has.
    static int IDIn(const Scene& scene);

private:
    int _id;
};

} // namespace roomfall
