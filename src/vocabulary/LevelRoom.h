#pragma once

#include "platform/scene/Behaviour.h"

namespace roomfall {

class GameObject;

// What the folders below the level need of the room an object stands in, on the room's root: the
// rank that scales the enemies' health and the drops of enemies and chests, and word that the
// room's last enemy has fallen. The rooms implement it; the folders below them know a room only
// through it.
class LevelRoom : public Behaviour {
public:
    // The room on this object, else on the nearest of its parents; nullptr when the object
    // stands in no room.
    static LevelRoom* Nearest(const GameObject& object);

    // The rank the room was built with.
    virtual int Rank() const = 0;
    // The room's task is over.
    virtual void RoomDone() = 0;
};

} // namespace roomfall
