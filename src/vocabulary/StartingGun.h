#pragma once

#include "platform/scene/SceneSystem.h"

namespace roomfall {

class Scene;
struct SceneServices;

// The gun every run of the scene starts with when the session names one, instead of the gun the
// player has equipped: a way to try a gun out from its first shot. A scene system, so it lives with the
// scene across reloads and every level of the session starts with the same gun.
class StartingGun : public SceneSystem {
public:
    // The ID of the gun every player has, bought or not.
    static constexpr int EveryPlayersGun = 0;

    explicit StartingGun(int id) : _id(id) {}

    int ID() const { return _id; }
    // The gun a run starts with: the named gun's ID; else the saved one (EquippedIn).
    static int IDIn(const Scene& scene);
    // The gun saved as equipped, when the player owns it and the content has it; else the gun
    // every player has. The one the weapon shop between levels shows as equipped.
    static int EquippedIn(const SceneServices& services);

private:
    int _id;
};

} // namespace roomfall
